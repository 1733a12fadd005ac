in vec3 vColor;
in vec3 vFromSun;

out vec4 oColor;

void main() {
    float away = dot(vFromSun, vFromSun);
    float disc = Saturate((0.0014 - away) * 4000.0) + 0.4 * Highlight(1.0 - away, 260.0);
    // A grain of one step hides the bands of a slow gradient.
    float grain = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    oColor = vec4(vColor + vec3(0.8, 0.72, 0.55) * disc + grain / 255.0, 1.0);
}
