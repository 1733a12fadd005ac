// Unlit quads: particles, flares and text in the view, or with OVERLAY pictures on the screen.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // premultiplied; with no alpha it adds light

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
#ifdef OVERLAY
    gl_Position = vec4(aPosition, 1.0);
#else
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
#endif
}
