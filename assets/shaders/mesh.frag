// Lit at the vertices. Variants: TEXTURED, SHADOWED and BLENDED.
in vec3 vColor;
in vec3 vShadeColor;
in float vAlpha;
in vec4 vFog;
in vec3 vShadow;
in vec3 vUv;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uUvLimits;
uniform vec2 uVeil;  // a backdrop's haze, additive

out vec4 oColor;

void main() {
    vec3 color = vColor;
#ifdef SHADOWED
    color = mix(vShadeColor, vColor, Sunlight(uShadowMap, vShadow));
#endif
#ifdef TEXTURED
    vec4 texel = Texel(uTexture, vUv.xy, uUvLimits);
#endif
    float fog = mix(uVeil.x, 1.0, Thickness(vFog.a));

#ifdef BLENDED
    texel = mix(vec4(1.0), texel, vUv.z);
    float cover = texel.a * (1.0 - uVeil.y);
    oColor = vec4(mix(min(color, 1.0) * texel.rgb, vFog.rgb * cover, fog), cover) * vAlpha;
#else
#ifdef TEXTURED
    color *= 1.0 + (texel.rgb - texel.a) * vUv.z;
#endif
    oColor = vec4(mix(color, vFog.rgb, fog), 1.0);
#endif
}
