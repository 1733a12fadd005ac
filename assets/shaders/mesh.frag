// Variants: TEXTURED, SHADOWED, BLENDED and WATER.
in vec4 vPosition;
in vec4 vNormal;
in vec4 vColor;
#ifdef TEXTURED
in vec3 vUv;
#endif

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uUvLimits;
uniform vec4 uAir;  // takes fog, a backdrop's haze, 1 / its mist's height, additive

out vec4 oColor;

float Sunlight(vec3 normal) {
#ifdef SHADOWED
    // Stepping off the surface keeps it from shading itself.
    vec3 place = (uToShadow * vec4(vPosition.xyz + normal * uShadow.x * 1.8, 1.0)).xyz;
    vec2 inside = (1.0 - abs(place.xy)) * vec2(5.0, 4.0);
    float strength = Saturate(min(inside.x, inside.y)) * uShadow.y;
    float lit = texture(uShadowMap, place * 0.5 + 0.5);
    return 1.0 - strength * (1.0 - lit);
#else
    return 1.0;
#endif
}

vec3 Light(vec3 normal, float sun, float facing) {
    vec3 shade = mix(uGroundLight.rgb, uSkyLight.rgb, 0.66 + 0.34 * normal.y);
    // What faces the camera gets a fill, so that the back of a car reads against a low sun.
    vec3 fill = (uSkyLight.rgb * 0.3 + uSunColor.rgb * 0.1) * facing;
    return sqrt(shade + fill + uSunColor.rgb * (sun * Saturate(dot(normal, uToSun.xyz))));
}

#ifdef WATER
vec4 Shade(vec3 look) {
    // The tile sizes are kWaveTiles in gl/view.cpp.
    vec3 swell = texture(uTexture, vPosition.xz / 61.0 + uWaveOffsets.xy).rgb - 0.5;
    vec3 ripple = texture(uTexture, vPosition.zx / 17.0 + uWaveOffsets.wz).grb - 0.5;
    vec2 slope = swell.xy * 0.5 + ripple.xy * 0.42;
    float crest = swell.z + ripple.z * 0.55;
    vec3 normal = normalize(vec3(slope.x, 1.0, slope.y));
    float sun = Sunlight(vec3(0.0, 1.0, 0.0));
    float facing = Saturate(-dot(normal, look));
    vec3 light = Light(normal, 0.35 + 0.65 * sun, facing);
    vec3 depths = vColor.rgb * (0.92 + crest * 0.55) + smoothstep(0.36, 0.5, crest) * 0.4;

    vec3 mirrored = reflect(look, normal);
    mirrored.y = abs(mirrored.y);
    float grazing = 1.0 - facing;
    grazing *= grazing;
    vec3 color = mix(depths * light, SkyColor(mirrored), 0.04 + 0.5 * grazing * grazing * grazing);
    return vec4(color + uSunColor.rgb * (Highlight(dot(mirrored, uToSun.xyz), 220.0) * sun), 1.0);
}
#else
vec4 Shade(vec3 look) {
    vec4 base = vColor;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, clamp(vUv.xy, uUvLimits.xy, uUvLimits.zw));
#ifdef BLENDED
    base *= mix(vec4(1.0), vec4(texel.rgb / max(texel.a, 0.004), texel.a), vUv.z);
#else
    base.rgb *= 1.0 + (texel.rgb - texel.a) * vUv.z;
#endif
#endif
    vec3 normal = normalize(gl_FrontFacing ? vNormal.xyz : -vNormal.xyz);
    float sun = Sunlight(normal);
    float facing = Saturate(-dot(normal, look));
    float glow = vPosition.w;
    vec3 color = base.rgb * mix(Light(normal, sun, facing), vec3(1.0), glow);

    // Gloss mirrors a simple world: dark ground, a bright horizon, sky above.
    float gloss = vNormal.w * (1.0 - glow);
    vec3 mirrored = reflect(look, normal);
    vec3 world = mix(uHorizon.rgb, uZenith.rgb, Saturate(mirrored.y * 1.3));
    world = mix(color * 0.6, world, Saturate(mirrored.y * 7.0 + 0.7));
    float grazing = 1.0 - facing;
    color = mix(color, world, gloss * (0.16 + 0.42 * grazing * grazing * grazing));
    float glint = Highlight(dot(mirrored, uToSun.xyz), 36.0) * gloss * sun;
    return vec4(color + uSunColor.rgb * (glint * 0.7), base.a);
}
#endif

void main() {
    float range = length(vPosition.xyz);
    vec3 look = vPosition.xyz / range;
    vec4 color = Shade(look);

    float mist = Saturate(1.0 - (vPosition.y + uToSun.w) * uAir.z) * sign(uAir.z);
    float fog = FogAt(range) * uAir.x + mix(uAir.y, 1.0, mist * mist);
#ifdef BLENDED
    vec3 veiled = mix(color.rgb, SkyColor(look) * (1.0 - uAir.w), fog);
    oColor = vec4(min(veiled, 1.0), 1.0 - uAir.w) * color.a;
#else
    oColor = vec4(mix(color.rgb, SkyColor(look), fog), 1.0);
#endif
}
