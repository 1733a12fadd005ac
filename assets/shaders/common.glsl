// Goes before every shader. Positions are relative to the camera, along the world's axes.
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
    vec4 uFog;          // start, 1 / (end - start), end, 0
    vec4 uWaveOffsets;  // two layers' places in the wave texture
    vec4 uShadow;       // a texel in world units, strength, a texel's width and height in the map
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

float FogAt(float range) {
    float t = Saturate((range - uFog.x) * uFog.y);
    return t * t * (3.0 - 2.0 * t);
}

// A cheap stand-in for pow(x, n) with a large n.
float Highlight(float x, float n) {
    float t = Saturate(1.0 - (1.0 - x) * n * 0.25);
    t *= t;
    return t * t;
}
