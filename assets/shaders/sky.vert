// A grid that covers the view, at its far end.
layout(location = 0) in vec3 aPosition;

uniform mat3 uToDirection;

out vec3 vColor;
out vec3 vFromSun;

void main() {
    vec3 direction = normalize(uToDirection * vec3(aPosition.xy, 1.0));
    vColor = SkyColor(direction);
    // A sky with hardly any glow has no disc either.
    vFromSun = uSunGlow.a > 0.15 ? direction - uToSun.xyz : vec3(1.0);
    gl_Position = vec4(aPosition.xy, 0.9999, 1.0);
}
