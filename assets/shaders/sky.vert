// One triangle that covers the view, at its far end.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aDirection;

out vec3 vDirection;

void main() {
    vDirection = aDirection;
    gl_Position = vec4(aPosition.xy, 0.9999, 1.0);
}
