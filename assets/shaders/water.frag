in vec3 vColor;
in vec4 vFog;
in vec3 vShadow;
in vec3 vPosition;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;

out vec4 oColor;

void main() {
    // The tile sizes are kWaveTiles in gl/view.cpp.
    vec3 swell = texture(uTexture, vPosition.xz / 61.0 + uWaveOffsets.xy).rgb - 0.5;
    vec3 ripple = texture(uTexture, vPosition.zx / 17.0 + uWaveOffsets.wz).grb - 0.5;
    vec2 slope = swell.xy * 0.5 + ripple.xy * 0.42;
    float crest = swell.z + ripple.z * 0.55;
    vec3 normal = normalize(vec3(slope.x, 1.0, slope.y));
    vec3 look = normalize(vPosition);
    float sun = Sunlight(uShadowMap, vShadow);
    // Crisp steps of shade and flecks of foam suit the faceted land, and stay sharp close by.
    float steps = Saturate(crest * 90.0 + 8.0) + Saturate(crest * 90.0 - 9.0);
    float foam = Saturate((ripple.z + swell.z * 0.6) * 90.0 - 37.0);
    vec3 color = vColor * (0.87 + crest * 0.3 + steps * 0.05);
    color += vFog.rgb * (steps * 0.025 + foam * 0.28);

    float grazing = 1.0 - Saturate(-dot(normal, look));
    grazing *= grazing;
    color = mix(color * (0.68 + 0.32 * sun), vFog.rgb, 0.03 + 0.45 * grazing * grazing * grazing);
    vec3 mirrored = reflect(look, normal);
    float toSun = dot(vec3(mirrored.x, abs(mirrored.y), mirrored.z), uToSun.xyz);
    color += uSunColor.rgb * ((Highlight(toSun, 260.0) + 0.16 * Highlight(toSun, 14.0)) * sun);
    oColor = vec4(mix(color, vFog.rgb, Thickness(vFog.a)), 1.0);
}
