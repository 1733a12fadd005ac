// Goes before every shader. Positions are relative to the camera, along the world's axes.
// A software driver pays for every uniform and input that a pixel reads, so as much as possible is
// worked out at the vertices.
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;

// Mirrors ViewUniforms in gl/view.h.
layout(std140) uniform View {
    mat4 uViewProjection;
    mat4 uToShadow;
    vec4 uToSun;        // w: the camera's height
    vec4 uSunColor;     // The three lights are squared, so that they add up as light does.
    vec4 uSkyLight;
    vec4 uGroundLight;
    vec4 uZenith;
    vec4 uHorizon;
    vec4 uSunGlow;      // a: strength
    vec4 uFog;          // start, 1 / (end - start), end; w: a shadow texel in world units
    vec4 uWaveOffsets;  // two layers' places in the wave texture
};

float Saturate(float x) { return clamp(x, 0.0, 1.0); }

// The sky in a direction. Fog takes this colour too, so the far end of the road melts into it.
vec3 SkyColor(vec3 direction) {
    float low = 1.0 - Saturate(direction.y * 1.45);
    vec3 color = mix(uZenith.rgb, uHorizon.rgb, low * low * low);
    float wide = Saturate(dot(direction, uToSun.xyz));
    wide *= wide;
    wide *= wide;
    float tight = wide * wide;
    tight *= tight;
    tight *= tight;
    return mix(color, uSunGlow.rgb, Saturate((0.45 * wide * wide + 0.8 * tight) * uSunGlow.a));
}

// A cheap stand-in for pow(x, n) with a large n.
float Highlight(float x, float n) {
    float t = Saturate(1.0 - (1.0 - x) * n * 0.25);
    t *= t;
    return t * t;
}

// `sun` is 0 in shadow and 1 in the open; `look` runs from the camera.
vec3 Light(vec3 normal, vec3 look, float sun) {
    vec3 shade = mix(uGroundLight.rgb, uSkyLight.rgb, 0.66 + 0.34 * normal.y);
    // A low sun hardly lights the ground, so its shadows only show if they take some sky too.
    shade *= 1.0 - 0.4 * (1.0 - sun) * Saturate(normal.y);
    // What faces the camera gets a fill, so that the back of a car reads against a low sun.
    vec3 fill = (uSkyLight.rgb * 0.3 + uSunColor.rgb * 0.1) * Saturate(-dot(normal, look));
    return sqrt(shade + fill + uSunColor.rgb * (sun * Saturate(dot(normal, uToSun.xyz))));
}

// Gloss mirrors a simple world: dark ground, a bright horizon, sky above, and the sun.
vec3 Shade(vec3 base, vec3 normal, vec3 look, float sun, float glow, float gloss) {
    vec3 color = base * mix(Light(normal, look, sun), vec3(1.0), glow);
    vec3 mirrored = reflect(look, normal);
    vec3 world = mix(uHorizon.rgb, uZenith.rgb, Saturate(mirrored.y * 1.3));
    world = mix(color * 0.6, world, Saturate(mirrored.y * 7.0 + 0.7));
    float grazing = 1.0 - Saturate(-dot(normal, look));
    gloss *= 1.0 - glow;
    color = mix(color, world, gloss * (0.16 + 0.42 * grazing * grazing * grazing));
    return color + uSunColor.rgb * (Highlight(dot(mirrored, uToSun.xyz), 36.0) * gloss * sun * 0.7);
}

// At a place on the shadow map (-1..1): 0 in shadow to 1 in the open. Shadows fade at its edges.
float Sunlight(sampler2DShadow map, vec3 place) {
    vec2 inside = (1.0 - abs(place.xy)) * vec2(5.0, 4.0);
    return 1.0 - Saturate(min(inside.x, inside.y)) * (1.0 - texture(map, place * 0.5 + 0.5));
}

// The share of fog at a depth into it, 0 where it begins and 1 where it is complete.
float Thickness(float depth) { return smoothstep(0.0, 1.0, depth); }

#ifdef FRAGMENT
// A little sharper than is safe, for most of what is textured is seen at a slant.
vec4 Texel(sampler2D picture, vec2 uv, vec4 limits) {
    return texture(picture, clamp(uv, limits.xy, limits.zw), -0.7);
}
#endif
