// Lit at each pixel, for shiny things close by.
in vec4 vFog;
in vec3 vShadow;
in vec3 vUv;
in vec3 vPosition;
in vec3 vNormal;
in vec3 vBase;
in vec2 vSurface;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uUvLimits;

out vec4 oColor;

void main() {
    vec4 texel = Texel(uTexture, vUv.xy, uUvLimits);
    vec3 base = vBase * (1.0 + (texel.rgb - texel.a) * vUv.z);
    float sun = Sunlight(uShadowMap, vShadow);
    vec3 color = Shade(base, normalize(vNormal), normalize(vPosition), sun, vSurface.x, vSurface.y);
    oColor = vec4(mix(color, vFog.rgb, Thickness(vFog.a)), 1.0);
}
