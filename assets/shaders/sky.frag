in vec3 vDirection;

out vec4 oColor;

void main() {
    vec3 direction = normalize(vDirection);
    float toSun = dot(direction, uToSun.xyz);
    float disc = Saturate((toSun - 0.9993) * 9000.0) + 0.5 * Highlight(toSun, 500.0);
    disc *= Saturate(uSunGlow.a * 3.0) * Saturate(direction.y * 40.0);
    // A grain of one step hides the bands of a slow gradient.
    float grain = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    oColor = vec4(SkyColor(direction) + (uSunGlow.rgb * 0.6 + 0.3) * disc + grain / 255.0, 1.0);
}
