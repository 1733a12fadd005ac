// For mesh.frag, glossy.frag and water.frag. The outputs that one does not read cost nothing.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSurface;  // glow, gloss, skin

uniform mat4 uModel;
uniform mat3 uNormalTurn;
uniform vec4 uColor;
uniform vec4 uMaterial;  // texture offset, unlit, two-sided
// Takes fog, takes shadows, 1 / the height of a backdrop's mist, 1 / scenery's own draw distance.
uniform vec4 uExposure;

out vec3 vColor;       // in the sun
out vec3 vShadeColor;  // in shadow
out float vAlpha;
out vec4 vFog;  // its colour, and the depth into it
out vec3 vShadow;
out vec3 vUv;  // z: skin
out vec3 vPosition;
out vec3 vNormal;
out vec3 vBase;
out vec2 vSurface;

void main() {
    vec3 position = (uModel * vec4(aPosition, 1.0)).xyz;
    float depth = (uViewProjection * vec4(position, 1.0)).w;
    float height = position.y + uToSun.w;
    // Deep in the fog things sink to the ground, or they would cut their outline into the backdrop
    // the moment they come in range. Scenery with a shorter range sinks sooner.
    float outward = depth * max(1.0 / uFog.z, uExposure.w);
    position.y -= max(height, 0.0) * smoothstep(0.8, 1.0, outward) * uExposure.x * 0.98;
    gl_Position = uViewProjection * vec4(position, 1.0);

    vec3 look = normalize(position);
    vec3 normal = normalize(uNormalTurn * aNormal + 1e-6);
    if (uMaterial.w * dot(normal, look) > 0.0) normal = -normal;
    vPosition = position;
    vNormal = normal;
    vBase = aColor.rgb * mix(vec3(1.0), uColor.rgb, aSurface.z);
    vSurface = vec2(max(aSurface.x, uMaterial.z), aSurface.y);
#ifdef WATER
    vColor = vBase * Light(normal, normal, 1.0);
#else
    vColor = Shade(vBase, normal, look, 1.0, vSurface.x, vSurface.y);
#endif
    vShadeColor = Shade(vBase, normal, look, 0.0, vSurface.x, vSurface.y);
    vAlpha = aColor.a * uColor.a;
    vUv = vec3(aUv + uMaterial.xy, aSurface.z);

    float mist = uExposure.z > 0.0 ? 1.0 - height * uExposure.z : 0.0;
    vFog = vec4(SkyColor(look), (depth - uFog.x) * uFog.y * uExposure.x + mist);
    // Stepping off the surface keeps it from shading itself. What takes no shadows is off the map.
    vec3 onMap = (uToShadow * vec4(position + normal * uFog.w * 1.8, 1.0)).xyz;
    vShadow = uExposure.y > 0.0 ? onMap : vec3(1.0);
}
