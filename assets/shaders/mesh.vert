layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSurface;  // glow, gloss, skin

uniform mat4 uModel;
uniform mat3 uNormalTurn;
uniform vec4 uColor;
uniform vec4 uMaterial;  // texture offset, unlit, sinks in the fog

out vec4 vPosition;  // w: glow
out vec4 vNormal;    // w: gloss
out vec4 vColor;
#ifdef TEXTURED
out vec3 vUv;  // z: skin
#endif

void main() {
    vec3 position = (uModel * vec4(aPosition, 1.0)).xyz;
    // Deep in the fog things sink to the ground, or they would cut their outline into the backdrop
    // the moment they come in range.
    float sunk = smoothstep(0.8, 1.0, length(position.xz) / uFog.z) * uMaterial.w;
    position.y -= max(position.y + uToSun.w, 0.0) * sunk * 0.98;

    vPosition = vec4(position, max(aSurface.x, uMaterial.z));
    vNormal = vec4(normalize(uNormalTurn * aNormal + 1e-6), aSurface.y);
    vColor = aColor * vec4(mix(vec3(1.0), uColor.rgb, aSurface.z), uColor.a);
#ifdef TEXTURED
    vUv = vec3(aUv + uMaterial.xy, aSurface.z);
#endif
    gl_Position = uViewProjection * vec4(position, 1.0);
}
