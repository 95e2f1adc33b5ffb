// Written by scripts/gl_entry_points.py from the Khronos registry: do not edit.
#include "gl/core/gl_entry_points_table.h"

#include "gl/core/exceptions.h"

namespace gl {

bool T3DGLFlags::* const GLFlags[GLVersionFlagCount + GLExtensionFlagCount] = {
    &T3DGLFlags::VERSION_1_0,
    &T3DGLFlags::VERSION_1_1,
    &T3DGLFlags::VERSION_1_2,
    &T3DGLFlags::VERSION_1_3,
    &T3DGLFlags::VERSION_1_4,
    &T3DGLFlags::VERSION_1_5,
    &T3DGLFlags::VERSION_2_0,
    &T3DGLFlags::VERSION_2_1,
    &T3DGLFlags::VERSION_3_0,
    &T3DGLFlags::VERSION_3_1,
    &T3DGLFlags::VERSION_3_2,
    &T3DGLFlags::VERSION_3_3,
    &T3DGLFlags::VERSION_4_0,
    &T3DGLFlags::VERSION_4_1,
    &T3DGLFlags::VERSION_4_2,
    &T3DGLFlags::ARB_blend_func_extended,
    &T3DGLFlags::ARB_color_buffer_float,
    &T3DGLFlags::ARB_compatibility,
    &T3DGLFlags::ARB_copy_buffer,
    &T3DGLFlags::ARB_depth_buffer_float,
    &T3DGLFlags::ARB_depth_clamp,
    &T3DGLFlags::ARB_depth_texture,
    &T3DGLFlags::ARB_draw_buffers,
    &T3DGLFlags::ARB_draw_buffers_blend,
    &T3DGLFlags::ARB_draw_elements_base_vertex,
    &T3DGLFlags::ARB_draw_indirect,
    &T3DGLFlags::ARB_draw_instanced,
    &T3DGLFlags::ARB_explicit_attrib_location,
    &T3DGLFlags::ARB_fragment_coord_conventions,
    &T3DGLFlags::ARB_fragment_program,
    &T3DGLFlags::ARB_fragment_program_shadow,
    &T3DGLFlags::ARB_fragment_shader,
    &T3DGLFlags::ARB_framebuffer_object,
    &T3DGLFlags::ARB_framebuffer_sRGB,
    &T3DGLFlags::ARB_geometry_shader4,
    &T3DGLFlags::ARB_gpu_shader_fp64,
    &T3DGLFlags::ARB_gpu_shader5,
    &T3DGLFlags::ARB_half_float_pixel,
    &T3DGLFlags::ARB_half_float_vertex,
    &T3DGLFlags::ARB_imaging,
    &T3DGLFlags::ARB_instanced_arrays,
    &T3DGLFlags::ARB_map_buffer_range,
    &T3DGLFlags::ARB_matrix_palette,
    &T3DGLFlags::ARB_multisample,
    &T3DGLFlags::ARB_multitexture,
    &T3DGLFlags::ARB_occlusion_query,
    &T3DGLFlags::ARB_occlusion_query2,
    &T3DGLFlags::ARB_pixel_buffer_object,
    &T3DGLFlags::ARB_point_parameters,
    &T3DGLFlags::ARB_point_sprite,
    &T3DGLFlags::ARB_provoking_vertex,
    &T3DGLFlags::ARB_sample_shading,
    &T3DGLFlags::ARB_sampler_objects,
    &T3DGLFlags::ARB_seamless_cube_map,
    &T3DGLFlags::ARB_shader_bit_encoding,
    &T3DGLFlags::ARB_shader_subroutine,
    &T3DGLFlags::ARB_shader_texture_lod,
    &T3DGLFlags::ARB_shading_language_100,
    &T3DGLFlags::ARB_shadow,
    &T3DGLFlags::ARB_shadow_ambient,
    &T3DGLFlags::ARB_shader_objects,
    &T3DGLFlags::ARB_sync,
    &T3DGLFlags::ARB_tessellation_shader,
    &T3DGLFlags::ARB_texture_border_clamp,
    &T3DGLFlags::ARB_texture_buffer_object,
    &T3DGLFlags::ARB_texture_buffer_object_rgb32,
    &T3DGLFlags::ARB_texture_compression,
    &T3DGLFlags::ARB_texture_compression_rgtc,
    &T3DGLFlags::ARB_texture_cube_map,
    &T3DGLFlags::ARB_texture_cube_map_array,
    &T3DGLFlags::ARB_texture_env_add,
    &T3DGLFlags::ARB_texture_env_combine,
    &T3DGLFlags::ARB_texture_env_crossbar,
    &T3DGLFlags::ARB_texture_env_dot3,
    &T3DGLFlags::ARB_texture_float,
    &T3DGLFlags::ARB_texture_gather,
    &T3DGLFlags::ARB_texture_mirrored_repeat,
    &T3DGLFlags::ARB_texture_multisample,
    &T3DGLFlags::ARB_texture_non_power_of_two,
    &T3DGLFlags::ARB_texture_query_lod,
    &T3DGLFlags::ARB_texture_rectangle,
    &T3DGLFlags::ARB_texture_rg,
    &T3DGLFlags::ARB_texture_rgb10_a2ui,
    &T3DGLFlags::ARB_texture_swizzle,
    &T3DGLFlags::ARB_timer_query,
    &T3DGLFlags::ARB_transform_feedback2,
    &T3DGLFlags::ARB_transform_feedback3,
    &T3DGLFlags::ARB_transpose_matrix,
    &T3DGLFlags::ARB_uniform_buffer_object,
    &T3DGLFlags::ARB_vertex_array_bgra,
    &T3DGLFlags::ARB_vertex_array_object,
    &T3DGLFlags::ARB_vertex_blend,
    &T3DGLFlags::ARB_vertex_buffer_object,
    &T3DGLFlags::ARB_vertex_program,
    &T3DGLFlags::ARB_vertex_shader,
    &T3DGLFlags::ARB_vertex_type_2_10_10_10_rev,
    &T3DGLFlags::ARB_window_pos,
    &T3DGLFlags::ARB_texture_compression_bptc,
    &T3DGLFlags::ARB_get_program_binary,
    &T3DGLFlags::ARB_separate_shader_objects,
    &T3DGLFlags::ARB_shader_stencil_export,
    &T3DGLFlags::KHR_debug,
    &T3DGLFlags::ARB_clear_buffer_object,
    &T3DGLFlags::ARB_compute_shader,
    &T3DGLFlags::ARB_copy_image,
    &T3DGLFlags::ARB_debug_group,
    &T3DGLFlags::ARB_debug_label,
    &T3DGLFlags::ARB_debug_output2,
    &T3DGLFlags::ARB_ES3_compatibility,
    &T3DGLFlags::ARB_explicit_uniform_location,
    &T3DGLFlags::ARB_fragment_layer_viewport,
    &T3DGLFlags::ARB_framebuffer_no_attachments,
    &T3DGLFlags::ARB_internalformat_query2,
    &T3DGLFlags::ARB_invalidate_subdata,
    &T3DGLFlags::ARB_multi_draw_indirect,
    &T3DGLFlags::ARB_program_interface_query,
    &T3DGLFlags::ARB_shader_image_size,
    &T3DGLFlags::ARB_shader_storage_buffer_object,
    &T3DGLFlags::ARB_stencil_texturing,
    &T3DGLFlags::ARB_texture_buffer_range,
    &T3DGLFlags::ARB_texture_query_levels,
    &T3DGLFlags::ARB_texture_storage_multisample,
    &T3DGLFlags::ARB_texture_view,
    &T3DGLFlags::ARB_vertex_attrib_binding,
    &T3DGLFlags::ARB_robustness_isolation,
    &T3DGLFlags::ARB_cl_event,
    &T3DGLFlags::_3DFX_multisample,
    &T3DGLFlags::_3DFX_tbuffer,
    &T3DGLFlags::_3DFX_texture_compression_FXT1,
    &T3DGLFlags::ATI_draw_buffers,
    &T3DGLFlags::ATI_texture_compression_3dc,
    &T3DGLFlags::ATI_texture_float,
    &T3DGLFlags::ATI_texture_mirror_once,
    &T3DGLFlags::S3_s3tc,
    &T3DGLFlags::EXT_abgr,
    &T3DGLFlags::EXT_bgra,
    &T3DGLFlags::EXT_bindable_uniform,
    &T3DGLFlags::EXT_blend_color,
    &T3DGLFlags::EXT_blend_equation_separate,
    &T3DGLFlags::EXT_blend_func_separate,
    &T3DGLFlags::EXT_blend_logic_op,
    &T3DGLFlags::EXT_blend_minmax,
    &T3DGLFlags::EXT_blend_subtract,
    &T3DGLFlags::EXT_Cg_shader,
    &T3DGLFlags::EXT_clip_volume_hint,
    &T3DGLFlags::EXT_compiled_vertex_array,
    &T3DGLFlags::EXT_copy_texture,
    &T3DGLFlags::EXT_depth_bounds_test,
    &T3DGLFlags::EXT_draw_buffers2,
    &T3DGLFlags::EXT_draw_instanced,
    &T3DGLFlags::EXT_draw_range_elements,
    &T3DGLFlags::EXT_fog_coord,
    &T3DGLFlags::EXT_framebuffer_blit,
    &T3DGLFlags::EXT_framebuffer_multisample,
    &T3DGLFlags::EXT_framebuffer_object,
    &T3DGLFlags::EXT_framebuffer_sRGB,
    &T3DGLFlags::EXT_geometry_shader4,
    &T3DGLFlags::EXT_gpu_program_parameters,
    &T3DGLFlags::EXT_gpu_shader4,
    &T3DGLFlags::EXT_multi_draw_arrays,
    &T3DGLFlags::EXT_multisample,
    &T3DGLFlags::EXT_packed_depth_stencil,
    &T3DGLFlags::EXT_packed_float,
    &T3DGLFlags::EXT_packed_pixels,
    &T3DGLFlags::EXT_paletted_texture,
    &T3DGLFlags::EXT_pixel_buffer_object,
    &T3DGLFlags::EXT_polygon_offset,
    &T3DGLFlags::EXT_rescale_normal,
    &T3DGLFlags::EXT_secondary_color,
    &T3DGLFlags::EXT_separate_specular_color,
    &T3DGLFlags::EXT_shadow_funcs,
    &T3DGLFlags::EXT_shared_texture_palette,
    &T3DGLFlags::EXT_stencil_clear_tag,
    &T3DGLFlags::EXT_stencil_two_side,
    &T3DGLFlags::EXT_stencil_wrap,
    &T3DGLFlags::EXT_texture3D,
    &T3DGLFlags::EXT_texture_array,
    &T3DGLFlags::EXT_texture_buffer_object,
    &T3DGLFlags::EXT_texture_compression_latc,
    &T3DGLFlags::EXT_texture_compression_rgtc,
    &T3DGLFlags::EXT_texture_compression_s3tc,
    &T3DGLFlags::EXT_texture_cube_map,
    &T3DGLFlags::EXT_texture_edge_clamp,
    &T3DGLFlags::EXT_texture_env_add,
    &T3DGLFlags::EXT_texture_env_combine,
    &T3DGLFlags::EXT_texture_env_dot3,
    &T3DGLFlags::EXT_texture_filter_anisotropic,
    &T3DGLFlags::EXT_texture_integer,
    &T3DGLFlags::EXT_texture_lod,
    &T3DGLFlags::EXT_texture_lod_bias,
    &T3DGLFlags::EXT_texture_mirror_clamp,
    &T3DGLFlags::EXT_texture_object,
    &T3DGLFlags::EXT_texture_rectangle,
    &T3DGLFlags::EXT_texture_sRGB,
    &T3DGLFlags::EXT_texture_shared_exponent,
    &T3DGLFlags::EXT_timer_query,
    &T3DGLFlags::EXT_transform_feedback,
    &T3DGLFlags::EXT_vertex_array,
    &T3DGLFlags::EXT_texture_sRGB_decode,
    &T3DGLFlags::EXT_direct_state_access,
    &T3DGLFlags::EXT_texture_swizzle,
    &T3DGLFlags::HP_occlusion_test,
    &T3DGLFlags::IBM_rasterpos_clip,
    &T3DGLFlags::KTX_buffer_region,
    &T3DGLFlags::MESA_resize_buffers,
    &T3DGLFlags::NV_blend_square,
    &T3DGLFlags::NV_conditional_render,
    &T3DGLFlags::NV_copy_image,
    &T3DGLFlags::NV_depth_buffer_float,
    &T3DGLFlags::NV_fence,
    &T3DGLFlags::NV_float_buffer,
    &T3DGLFlags::NV_fog_distance,
    &T3DGLFlags::NV_geometry_program4,
    &T3DGLFlags::NV_light_max_exponent,
    &T3DGLFlags::NV_multisample_filter_hint,
    &T3DGLFlags::NV_occlusion_query,
    &T3DGLFlags::NV_point_sprite,
    &T3DGLFlags::NV_primitive_restart,
    &T3DGLFlags::NV_register_combiners,
    &T3DGLFlags::NV_shader_buffer_load,
    &T3DGLFlags::NV_texgen_reflection,
    &T3DGLFlags::NV_texture_compression_vtc,
    &T3DGLFlags::NV_texture_env_combine4,
    &T3DGLFlags::NV_texture_rectangle,
    &T3DGLFlags::NV_texture_shader,
    &T3DGLFlags::NV_texture_shader2,
    &T3DGLFlags::NV_texture_shader3,
    &T3DGLFlags::NV_transform_feedback,
    &T3DGLFlags::NV_vertex_array_range,
    &T3DGLFlags::NV_vertex_array_range2,
    &T3DGLFlags::NV_vertex_buffer_unified_memory,
    &T3DGLFlags::NV_vertex_program,
    &T3DGLFlags::SGI_color_matrix,
    &T3DGLFlags::SGIS_generate_mipmap,
    &T3DGLFlags::SGIS_multisample,
    &T3DGLFlags::SGIS_texture_border_clamp,
    &T3DGLFlags::SGIS_texture_color_mask,
    &T3DGLFlags::SGIS_texture_edge_clamp,
    &T3DGLFlags::SGIS_texture_lod,
    &T3DGLFlags::SGIX_depth_texture,
    &T3DGLFlags::SGIX_shadow,
    &T3DGLFlags::SGIX_shadow_ambient,
    &T3DGLFlags::AMD_vertex_shader_tessellator,
    &T3DGLFlags::WIN_swap_hint,
    &T3DGLFlags::ATI_meminfo,
    &T3DGLFlags::NVX_gpu_memory_info,
    &T3DGLFlags::NV_vdpau_interop,
    &T3DGLFlags::NV_path_rendering,
    &T3DGLFlags::GREMEDY_frame_terminator,
    &T3DGLFlags::GREMEDY_string_marker,
    &T3DGLFlags::AMDX_debug_output,
    &T3DGLFlags::ARB_debug_output,
};

const char* const GLExtensionNames[GLExtensionFlagCount] = {
    "GL_ARB_blend_func_extended",
    "GL_ARB_color_buffer_float",
    "GL_ARB_compatibility",
    "GL_ARB_copy_buffer",
    "GL_ARB_depth_buffer_float",
    "GL_ARB_depth_clamp",
    "GL_ARB_depth_texture",
    "GL_ARB_draw_buffers",
    "GL_ARB_draw_buffers_blend",
    "GL_ARB_draw_elements_base_vertex",
    "GL_ARB_draw_indirect",
    "GL_ARB_draw_instanced",
    "GL_ARB_explicit_attrib_location",
    "GL_ARB_fragment_coord_conventions",
    "GL_ARB_fragment_program",
    "GL_ARB_fragment_program_shadow",
    "GL_ARB_fragment_shader",
    "GL_ARB_framebuffer_object",
    "GL_ARB_framebuffer_sRGB",
    "GL_ARB_geometry_shader4",
    "GL_ARB_gpu_shader_fp64",
    "GL_ARB_gpu_shader5",
    "GL_ARB_half_float_pixel",
    "GL_ARB_half_float_vertex",
    "GL_ARB_imaging",
    "GL_ARB_instanced_arrays",
    "GL_ARB_map_buffer_range",
    "GL_ARB_matrix_palette",
    "GL_ARB_multisample",
    "GL_ARB_multitexture",
    "GL_ARB_occlusion_query",
    "GL_ARB_occlusion_query2",
    "GL_ARB_pixel_buffer_object",
    "GL_ARB_point_parameters",
    "GL_ARB_point_sprite",
    "GL_ARB_provoking_vertex",
    "GL_ARB_sample_shading",
    "GL_ARB_sampler_objects",
    "GL_ARB_seamless_cube_map",
    "GL_ARB_shader_bit_encoding",
    "GL_ARB_shader_subroutine",
    "GL_ARB_shader_texture_lod",
    "GL_ARB_shading_language_100",
    "GL_ARB_shadow",
    "GL_ARB_shadow_ambient",
    "GL_ARB_shader_objects",
    "GL_ARB_sync",
    "GL_ARB_tessellation_shader",
    "GL_ARB_texture_border_clamp",
    "GL_ARB_texture_buffer_object",
    "GL_ARB_texture_buffer_object_rgb32",
    "GL_ARB_texture_compression",
    "GL_ARB_texture_compression_rgtc",
    "GL_ARB_texture_cube_map",
    "GL_ARB_texture_cube_map_array",
    "GL_ARB_texture_env_add",
    "GL_ARB_texture_env_combine",
    "GL_ARB_texture_env_crossbar",
    "GL_ARB_texture_env_dot3",
    "GL_ARB_texture_float",
    "GL_ARB_texture_gather",
    "GL_ARB_texture_mirrored_repeat",
    "GL_ARB_texture_multisample",
    "GL_ARB_texture_non_power_of_two",
    "GL_ARB_texture_query_lod",
    "GL_ARB_texture_rectangle",
    "GL_ARB_texture_rg",
    "GL_ARB_texture_rgb10_a2ui",
    "GL_ARB_texture_swizzle",
    "GL_ARB_timer_query",
    "GL_ARB_transform_feedback2",
    "GL_ARB_transform_feedback3",
    "GL_ARB_transpose_matrix",
    "GL_ARB_uniform_buffer_object",
    "GL_ARB_vertex_array_bgra",
    "GL_ARB_vertex_array_object",
    "GL_ARB_vertex_blend",
    "GL_ARB_vertex_buffer_object",
    "GL_ARB_vertex_program",
    "GL_ARB_vertex_shader",
    "GL_ARB_vertex_type_2_10_10_10_rev",
    "GL_ARB_window_pos",
    "GL_ARB_texture_compression_bptc",
    "GL_ARB_get_program_binary",
    "GL_ARB_separate_shader_objects",
    "GL_ARB_shader_stencil_export",
    "GL_KHR_debug",
    "GL_ARB_clear_buffer_object",
    "GL_ARB_compute_shader",
    "GL_ARB_copy_image",
    "GL_ARB_debug_group",
    "GL_ARB_debug_label",
    "GL_ARB_debug_output2",
    "GL_ARB_ES3_compatibility",
    "GL_ARB_explicit_uniform_location",
    "GL_ARB_fragment_layer_viewport",
    "GL_ARB_framebuffer_no_attachments",
    "GL_ARB_internalformat_query2",
    "GL_ARB_invalidate_subdata",
    "GL_ARB_multi_draw_indirect",
    "GL_ARB_program_interface_query",
    "GL_ARB_shader_image_size",
    "GL_ARB_shader_storage_buffer_object",
    "GL_ARB_stencil_texturing",
    "GL_ARB_texture_buffer_range",
    "GL_ARB_texture_query_levels",
    "GL_ARB_texture_storage_multisample",
    "GL_ARB_texture_view",
    "GL_ARB_vertex_attrib_binding",
    "GL_ARB_robustness_isolation",
    "GL_ARB_cl_event",
    "GL_3DFX_multisample",
    "GL_3DFX_tbuffer",
    "GL_3DFX_texture_compression_FXT1",
    "GL_ATI_draw_buffers",
    "GL_ATI_texture_compression_3dc",
    "GL_ATI_texture_float",
    "GL_ATI_texture_mirror_once",
    "GL_S3_s3tc",
    "GL_EXT_abgr",
    "GL_EXT_bgra",
    "GL_EXT_bindable_uniform",
    "GL_EXT_blend_color",
    "GL_EXT_blend_equation_separate",
    "GL_EXT_blend_func_separate",
    "GL_EXT_blend_logic_op",
    "GL_EXT_blend_minmax",
    "GL_EXT_blend_subtract",
    "GL_EXT_Cg_shader",
    "GL_EXT_clip_volume_hint",
    "GL_EXT_compiled_vertex_array",
    "GL_EXT_copy_texture",
    "GL_EXT_depth_bounds_test",
    "GL_EXT_draw_buffers2",
    "GL_EXT_draw_instanced",
    "GL_EXT_draw_range_elements",
    "GL_EXT_fog_coord",
    "GL_EXT_framebuffer_blit",
    "GL_EXT_framebuffer_multisample",
    "GL_EXT_framebuffer_object",
    "GL_EXT_framebuffer_sRGB",
    "GL_EXT_geometry_shader4",
    "GL_EXT_gpu_program_parameters",
    "GL_EXT_gpu_shader4",
    "GL_EXT_multi_draw_arrays",
    "GL_EXT_multisample",
    "GL_EXT_packed_depth_stencil",
    "GL_EXT_packed_float",
    "GL_EXT_packed_pixels",
    "GL_EXT_paletted_texture",
    "GL_EXT_pixel_buffer_object",
    "GL_EXT_polygon_offset",
    "GL_EXT_rescale_normal",
    "GL_EXT_secondary_color",
    "GL_EXT_separate_specular_color",
    "GL_EXT_shadow_funcs",
    "GL_EXT_shared_texture_palette",
    "GL_EXT_stencil_clear_tag",
    "GL_EXT_stencil_two_side",
    "GL_EXT_stencil_wrap",
    "GL_EXT_texture3D",
    "GL_EXT_texture_array",
    "GL_EXT_texture_buffer_object",
    "GL_EXT_texture_compression_latc",
    "GL_EXT_texture_compression_rgtc",
    "GL_EXT_texture_compression_s3tc",
    "GL_EXT_texture_cube_map",
    "GL_EXT_texture_edge_clamp",
    "GL_EXT_texture_env_add",
    "GL_EXT_texture_env_combine",
    "GL_EXT_texture_env_dot3",
    "GL_EXT_texture_filter_anisotropic",
    "GL_EXT_texture_integer",
    "GL_EXT_texture_lod",
    "GL_EXT_texture_lod_bias",
    "GL_EXT_texture_mirror_clamp",
    "GL_EXT_texture_object",
    "GL_EXT_texture_rectangle",
    "GL_EXT_texture_sRGB",
    "GL_EXT_texture_shared_exponent",
    "GL_EXT_timer_query",
    "GL_EXT_transform_feedback",
    "GL_EXT_vertex_array",
    "GL_EXT_texture_sRGB_decode",
    "GL_EXT_direct_state_access",
    "GL_EXT_texture_swizzle",
    "GL_HP_occlusion_test",
    "GL_IBM_rasterpos_clip",
    "GL_KTX_buffer_region",
    "GL_MESA_resize_buffers",
    "GL_NV_blend_square",
    "GL_NV_conditional_render",
    "GL_NV_copy_image",
    "GL_NV_depth_buffer_float",
    "GL_NV_fence",
    "GL_NV_float_buffer",
    "GL_NV_fog_distance",
    "GL_NV_geometry_program4",
    "GL_NV_light_max_exponent",
    "GL_NV_multisample_filter_hint",
    "GL_NV_occlusion_query",
    "GL_NV_point_sprite",
    "GL_NV_primitive_restart",
    "GL_NV_register_combiners",
    "GL_NV_shader_buffer_load",
    "GL_NV_texgen_reflection",
    "GL_NV_texture_compression_vtc",
    "GL_NV_texture_env_combine4",
    "GL_NV_texture_rectangle",
    "GL_NV_texture_shader",
    "GL_NV_texture_shader2",
    "GL_NV_texture_shader3",
    "GL_NV_transform_feedback",
    "GL_NV_vertex_array_range",
    "GL_NV_vertex_array_range2",
    "GL_NV_vertex_buffer_unified_memory",
    "GL_NV_vertex_program",
    "GL_SGI_color_matrix",
    "GL_SGIS_generate_mipmap",
    "GL_SGIS_multisample",
    "GL_SGIS_texture_border_clamp",
    "GL_SGIS_texture_color_mask",
    "GL_SGIS_texture_edge_clamp",
    "GL_SGIS_texture_lod",
    "GL_SGIX_depth_texture",
    "GL_SGIX_shadow",
    "GL_SGIX_shadow_ambient",
    "GL_AMD_vertex_shader_tessellator",
    "GL_WIN_swap_hint",
    "GL_ATI_meminfo",
    "GL_NVX_gpu_memory_info",
    "GL_NV_vdpau_interop",
    "GL_NV_path_rendering",
    "GL_GREMEDY_frame_terminator",
    "GL_GREMEDY_string_marker",
    "GL_AMDX_debug_output",
    "GL_ARB_debug_output",
};

const char* const GLEntryPointNames[GLEntryPointCount] = {
    "glBindTexture",
    "glCullFace",
    "glFrontFace",
    "glHint",
    "glLineWidth",
    "glPointSize",
    "glPolygonMode",
    "glScissor",
    "glTexParameterf",
    "glTexParameterfv",
    "glTexParameteri",
    "glTexParameteriv",
    "glTexImage1D",
    "glTexImage2D",
    "glDrawBuffer",
    "glClear",
    "glClearColor",
    "glClearStencil",
    "glClearDepth",
    "glStencilMask",
    "glColorMask",
    "glDepthMask",
    "glDisable",
    "glEnable",
    "glFinish",
    "glFlush",
    "glBlendFunc",
    "glLogicOp",
    "glStencilFunc",
    "glStencilOp",
    "glDepthFunc",
    "glPixelStoref",
    "glPixelStorei",
    "glReadBuffer",
    "glReadPixels",
    "glGetBooleanv",
    "glGetDoublev",
    "glGetError",
    "glGetFloatv",
    "glGetIntegerv",
    "glGetString",
    "glGetTexImage",
    "glGetTexParameterfv",
    "glGetTexParameteriv",
    "glGetTexLevelParameterfv",
    "glGetTexLevelParameteriv",
    "glIsEnabled",
    "glDepthRange",
    "glViewport",
    "glNewList",
    "glEndList",
    "glCallList",
    "glCallLists",
    "glDeleteLists",
    "glGenLists",
    "glListBase",
    "glBegin",
    "glBitmap",
    "glColor3b",
    "glColor3bv",
    "glColor3d",
    "glColor3dv",
    "glColor3f",
    "glColor3fv",
    "glColor3i",
    "glColor3iv",
    "glColor3s",
    "glColor3sv",
    "glColor3ub",
    "glColor3ubv",
    "glColor3ui",
    "glColor3uiv",
    "glColor3us",
    "glColor3usv",
    "glColor4b",
    "glColor4bv",
    "glColor4d",
    "glColor4dv",
    "glColor4f",
    "glColor4fv",
    "glColor4i",
    "glColor4iv",
    "glColor4s",
    "glColor4sv",
    "glColor4ub",
    "glColor4ubv",
    "glColor4ui",
    "glColor4uiv",
    "glColor4us",
    "glColor4usv",
    "glEdgeFlag",
    "glEdgeFlagv",
    "glEnd",
    "glIndexd",
    "glIndexdv",
    "glIndexf",
    "glIndexfv",
    "glIndexi",
    "glIndexiv",
    "glIndexs",
    "glIndexsv",
    "glNormal3b",
    "glNormal3bv",
    "glNormal3d",
    "glNormal3dv",
    "glNormal3f",
    "glNormal3fv",
    "glNormal3i",
    "glNormal3iv",
    "glNormal3s",
    "glNormal3sv",
    "glRasterPos2d",
    "glRasterPos2dv",
    "glRasterPos2f",
    "glRasterPos2fv",
    "glRasterPos2i",
    "glRasterPos2iv",
    "glRasterPos2s",
    "glRasterPos2sv",
    "glRasterPos3d",
    "glRasterPos3dv",
    "glRasterPos3f",
    "glRasterPos3fv",
    "glRasterPos3i",
    "glRasterPos3iv",
    "glRasterPos3s",
    "glRasterPos3sv",
    "glRasterPos4d",
    "glRasterPos4dv",
    "glRasterPos4f",
    "glRasterPos4fv",
    "glRasterPos4i",
    "glRasterPos4iv",
    "glRasterPos4s",
    "glRasterPos4sv",
    "glRectd",
    "glRectdv",
    "glRectf",
    "glRectfv",
    "glRecti",
    "glRectiv",
    "glRects",
    "glRectsv",
    "glTexCoord1d",
    "glTexCoord1dv",
    "glTexCoord1f",
    "glTexCoord1fv",
    "glTexCoord1i",
    "glTexCoord1iv",
    "glTexCoord1s",
    "glTexCoord1sv",
    "glTexCoord2d",
    "glTexCoord2dv",
    "glTexCoord2f",
    "glTexCoord2fv",
    "glTexCoord2i",
    "glTexCoord2iv",
    "glTexCoord2s",
    "glTexCoord2sv",
    "glTexCoord3d",
    "glTexCoord3dv",
    "glTexCoord3f",
    "glTexCoord3fv",
    "glTexCoord3i",
    "glTexCoord3iv",
    "glTexCoord3s",
    "glTexCoord3sv",
    "glTexCoord4d",
    "glTexCoord4dv",
    "glTexCoord4f",
    "glTexCoord4fv",
    "glTexCoord4i",
    "glTexCoord4iv",
    "glTexCoord4s",
    "glTexCoord4sv",
    "glVertex2d",
    "glVertex2dv",
    "glVertex2f",
    "glVertex2fv",
    "glVertex2i",
    "glVertex2iv",
    "glVertex2s",
    "glVertex2sv",
    "glVertex3d",
    "glVertex3dv",
    "glVertex3f",
    "glVertex3fv",
    "glVertex3i",
    "glVertex3iv",
    "glVertex3s",
    "glVertex3sv",
    "glVertex4d",
    "glVertex4dv",
    "glVertex4f",
    "glVertex4fv",
    "glVertex4i",
    "glVertex4iv",
    "glVertex4s",
    "glVertex4sv",
    "glClipPlane",
    "glColorMaterial",
    "glFogf",
    "glFogfv",
    "glFogi",
    "glFogiv",
    "glLightf",
    "glLightfv",
    "glLighti",
    "glLightiv",
    "glLightModelf",
    "glLightModelfv",
    "glLightModeli",
    "glLightModeliv",
    "glLineStipple",
    "glMaterialf",
    "glMaterialfv",
    "glMateriali",
    "glMaterialiv",
    "glPolygonStipple",
    "glShadeModel",
    "glTexEnvf",
    "glTexEnvfv",
    "glTexEnvi",
    "glTexEnviv",
    "glTexGend",
    "glTexGendv",
    "glTexGenf",
    "glTexGenfv",
    "glTexGeni",
    "glTexGeniv",
    "glFeedbackBuffer",
    "glSelectBuffer",
    "glRenderMode",
    "glInitNames",
    "glLoadName",
    "glPassThrough",
    "glPopName",
    "glPushName",
    "glClearAccum",
    "glClearIndex",
    "glIndexMask",
    "glAccum",
    "glPopAttrib",
    "glPushAttrib",
    "glMap1d",
    "glMap1f",
    "glMap2d",
    "glMap2f",
    "glMapGrid1d",
    "glMapGrid1f",
    "glMapGrid2d",
    "glMapGrid2f",
    "glEvalCoord1d",
    "glEvalCoord1dv",
    "glEvalCoord1f",
    "glEvalCoord1fv",
    "glEvalCoord2d",
    "glEvalCoord2dv",
    "glEvalCoord2f",
    "glEvalCoord2fv",
    "glEvalMesh1",
    "glEvalPoint1",
    "glEvalMesh2",
    "glEvalPoint2",
    "glAlphaFunc",
    "glPixelZoom",
    "glPixelTransferf",
    "glPixelTransferi",
    "glPixelMapfv",
    "glPixelMapuiv",
    "glPixelMapusv",
    "glCopyPixels",
    "glDrawPixels",
    "glGetClipPlane",
    "glGetLightfv",
    "glGetLightiv",
    "glGetMapdv",
    "glGetMapfv",
    "glGetMapiv",
    "glGetMaterialfv",
    "glGetMaterialiv",
    "glGetPixelMapfv",
    "glGetPixelMapuiv",
    "glGetPixelMapusv",
    "glGetPolygonStipple",
    "glGetTexEnvfv",
    "glGetTexEnviv",
    "glGetTexGendv",
    "glGetTexGenfv",
    "glGetTexGeniv",
    "glIsList",
    "glFrustum",
    "glLoadIdentity",
    "glLoadMatrixf",
    "glLoadMatrixd",
    "glMatrixMode",
    "glMultMatrixf",
    "glMultMatrixd",
    "glOrtho",
    "glPopMatrix",
    "glPushMatrix",
    "glRotated",
    "glRotatef",
    "glScaled",
    "glScalef",
    "glTranslated",
    "glTranslatef",
    "glDrawArrays",
    "glDrawElements",
    "glGetPointerv",
    "glPolygonOffset",
    "glCopyTexImage1D",
    "glCopyTexImage2D",
    "glCopyTexSubImage1D",
    "glCopyTexSubImage2D",
    "glTexSubImage1D",
    "glTexSubImage2D",
    "glDeleteTextures",
    "glGenTextures",
    "glIsTexture",
    "glArrayElement",
    "glColorPointer",
    "glDisableClientState",
    "glEdgeFlagPointer",
    "glEnableClientState",
    "glIndexPointer",
    "glInterleavedArrays",
    "glNormalPointer",
    "glTexCoordPointer",
    "glAreTexturesResident",
    "glPrioritizeTextures",
    "glIndexub",
    "glIndexubv",
    "glPopClientAttrib",
    "glPushClientAttrib",
    "glVertexPointer",
    "glBlendColor",
    "glBlendEquation",
    "glDrawRangeElements",
    "glTexImage3D",
    "glTexSubImage3D",
    "glCopyTexSubImage3D",
    "glBlendFuncSeparate",
    "glMultiDrawArrays",
    "glMultiDrawElements",
    "glPointParameterf",
    "glPointParameterfv",
    "glPointParameteri",
    "glPointParameteriv",
    "glBlendEquationSeparate",
    "glDrawBuffers",
    "glStencilOpSeparate",
    "glStencilFuncSeparate",
    "glStencilMaskSeparate",
    "glLockArrays",
    "glUnlockArrays",
    "glBindBuffer",
    "glDeleteBuffers",
    "glGenBuffers",
    "glIsBuffer",
    "glBufferData",
    "glBufferSubData",
    "glGetBufferSubData",
    "glMapBuffer",
    "glUnmapBuffer",
    "glGetBufferParameteriv",
    "glGetBufferPointerv",
    "glMapBufferRange",
    "glFlushMappedBufferRange",
    "glBindBufferRange",
    "glBindBufferOffset",
    "glBindBufferBase",
    "glTransformFeedbackAttribs",
    "glTransformFeedbackVaryings",
    "glTransformFeedbackVaryingsNV",
    "glGetTransformFeedbackVarying",
    "glBeginTransformFeedback",
    "glEndTransformFeedback",
    "glTexBuffer",
    "glClearBufferiv",
    "glClearBufferuiv",
    "glClearBufferfv",
    "glClearBufferfi",
    "glGetStringi",
    "glBindVertexArray",
    "glDeleteVertexArrays",
    "glGenVertexArrays",
    "glIsVertexArray",
    "glFlushVertexArrayRangeNV",
    "glVertexArrayRangeNV",
    "glGetUniformIndices",
    "glGetActiveUniformsiv",
    "glGetActiveUniformName",
    "glGetUniformBlockIndex",
    "glGetActiveUniformBlockiv",
    "glGetActiveUniformBlockName",
    "glUniformBlockBinding",
    "glCopyBufferSubData",
    "glUniformBuffer",
    "glGetUniformBufferSize",
    "glGetUniformOffset",
    "glPrimitiveRestartIndex",
    "glDrawElementsBaseVertex",
    "glDrawRangeElementsBaseVertex",
    "glDrawElementsInstancedBaseVertex",
    "glMultiDrawElementsBaseVertex",
    "glDrawArraysInstanced",
    "glDrawElementsInstanced",
    "glVertexAttrib1d",
    "glVertexAttrib1dv",
    "glVertexAttrib1f",
    "glVertexAttrib1fv",
    "glVertexAttrib1s",
    "glVertexAttrib1sv",
    "glVertexAttrib2d",
    "glVertexAttrib2dv",
    "glVertexAttrib2f",
    "glVertexAttrib2fv",
    "glVertexAttrib2s",
    "glVertexAttrib2sv",
    "glVertexAttrib3d",
    "glVertexAttrib3dv",
    "glVertexAttrib3f",
    "glVertexAttrib3fv",
    "glVertexAttrib3s",
    "glVertexAttrib3sv",
    "glVertexAttrib4Nbv",
    "glVertexAttrib4Niv",
    "glVertexAttrib4Nsv",
    "glVertexAttrib4Nub",
    "glVertexAttrib4Nubv",
    "glVertexAttrib4Nuiv",
    "glVertexAttrib4Nusv",
    "glVertexAttrib4bv",
    "glVertexAttrib4d",
    "glVertexAttrib4dv",
    "glVertexAttrib4f",
    "glVertexAttrib4fv",
    "glVertexAttrib4iv",
    "glVertexAttrib4s",
    "glVertexAttrib4sv",
    "glVertexAttrib4ubv",
    "glVertexAttrib4uiv",
    "glVertexAttrib4usv",
    "glVertexAttribPointer",
    "glEnableVertexAttribArray",
    "glDisableVertexAttribArray",
    "glGetVertexAttribdv",
    "glGetVertexAttribfv",
    "glGetVertexAttribiv",
    "glGetVertexAttribPointerv",
    "glVertexAttribI1i",
    "glVertexAttribI2i",
    "glVertexAttribI3i",
    "glVertexAttribI4i",
    "glVertexAttribI1ui",
    "glVertexAttribI2ui",
    "glVertexAttribI3ui",
    "glVertexAttribI4ui",
    "glVertexAttribI4iv",
    "glVertexAttribI4uiv",
    "glVertexAttribI4bv",
    "glVertexAttribI4sv",
    "glVertexAttribI4ubv",
    "glVertexAttribI4usv",
    "glVertexAttribIPointer",
    "glGetVertexAttribIiv",
    "glGetVertexAttribIuiv",
    "glUniform1ui",
    "glUniform2ui",
    "glUniform3ui",
    "glUniform4ui",
    "glUniform1uiv",
    "glUniform2uiv",
    "glUniform3uiv",
    "glUniform4uiv",
    "glGetUniformuiv",
    "glBindFragDataLocation",
    "glGetFragDataLocation",
    "glBindFragDataLocationIndexed",
    "glGetFragDataIndex",
    "glClampColor",
    "glColorMaski",
    "glGetBooleani_v",
    "glGetIntegeri_v",
    "glEnablei",
    "glDisablei",
    "glIsEnabledi",
    "glVertexAttribDivisor",
    "glTexParameterIiv",
    "glTexParameterIuiv",
    "glGetTexParameterIiv",
    "glGetTexParameterIuiv",
    "glClearColorIi",
    "glClearColorIui",
    "glPatchParameteri",
    "glPatchParameterfv",
    "glBufferAddressRangeNV",
    "glVertexFormatNV",
    "glNormalFormatNV",
    "glColorFormatNV",
    "glIndexFormatNV",
    "glTexCoordFormatNV",
    "glEdgeFlagFormatNV",
    "glSecondaryColorFormatNV",
    "glFogCoordFormatNV",
    "glVertexAttribFormatNV",
    "glVertexAttribIFormatNV",
    "glGetIntegerui64i_vNV",
    "glMakeBufferResidentNV",
    "glMakeBufferNonResidentNV",
    "glIsBufferResidentNV",
    "glMakeNamedBufferResidentNV",
    "glMakeNamedBufferNonResidentNV",
    "glIsNamedBufferResidentNV",
    "glGetBufferParameterui64vNV",
    "glGetNamedBufferParameterui64vNV",
    "glGetIntegerui64vNV",
    "glUniformui64NV",
    "glUniformui64vNV",
    "glGetUniformui64vNV",
    "glProgramUniformui64NV",
    "glProgramUniformui64vNV",
    "glClearBufferData",
    "glClearBufferSubData",
    "glInvalidateTexSubImage",
    "glInvalidateTexImage",
    "glInvalidateBufferSubData",
    "glInvalidateBufferData",
    "glInvalidateFramebuffer",
    "glInvalidateSubFramebuffer",
    "glMultiDrawArraysIndirect",
    "glMultiDrawElementsIndirect",
    "glDrawArraysIndirect",
    "glDrawElementsIndirect",
    "glBindVertexBuffer",
    "glVertexAttribFormat",
    "glVertexAttribIFormat",
    "glVertexAttribLFormat",
    "glVertexAttribBinding",
    "glVertexBindingDivisor",
    "glVertexArrayBindVertexBuffer",
    "glVertexArrayVertexAttribFormat",
    "glVertexArrayVertexAttribIFormat",
    "glVertexArrayVertexAttribLFormat",
    "glVertexArrayVertexAttribBinding",
    "glVertexArrayVertexBindingDivisor",
    "glDeleteObject",
    "glGetHandle",
    "glDetachShader",
    "glCreateShader",
    "glShaderSource",
    "glCompileShader",
    "glCreateProgram",
    "glAttachShader",
    "glLinkProgram",
    "glUseProgram",
    "glValidateProgram",
    "glUniform1f",
    "glUniform2f",
    "glUniform3f",
    "glUniform4f",
    "glUniform1i",
    "glUniform2i",
    "glUniform3i",
    "glUniform4i",
    "glUniform1fv",
    "glUniform2fv",
    "glUniform3fv",
    "glUniform4fv",
    "glUniform1iv",
    "glUniform2iv",
    "glUniform3iv",
    "glUniform4iv",
    "glUniformMatrix2fv",
    "glUniformMatrix3fv",
    "glUniformMatrix4fv",
    "glGetObjectParameterfv",
    "glGetObjectParameteriv",
    "glGetInfoLog",
    "glGetAttachedObjects",
    "glGetUniformLocation",
    "glGetActiveUniform",
    "glGetUniformfv",
    "glGetUniformiv",
    "glGetShaderSource",
    "glBindAttribLocation",
    "glGetActiveAttrib",
    "glGetAttribLocation",
    "glDeleteShader",
    "glDeleteProgram",
    "glGetShaderiv",
    "glGetProgramiv",
    "glGetShaderInfoLog",
    "glGetProgramInfoLog",
    "glGetAttachedShaders",
    "glIsShader",
    "glIsProgram",
    "glUniformMatrix2x3fv",
    "glUniformMatrix3x2fv",
    "glUniformMatrix2x4fv",
    "glUniformMatrix4x2fv",
    "glUniformMatrix3x4fv",
    "glUniformMatrix4x3fv",
    "glUniform1d",
    "glUniform2d",
    "glUniform3d",
    "glUniform4d",
    "glUniform1dv",
    "glUniform2dv",
    "glUniform3dv",
    "glUniform4dv",
    "glUniformMatrix2dv",
    "glUniformMatrix3dv",
    "glUniformMatrix4dv",
    "glUniformMatrix2x3dv",
    "glUniformMatrix3x2dv",
    "glUniformMatrix2x4dv",
    "glUniformMatrix4x2dv",
    "glUniformMatrix3x4dv",
    "glUniformMatrix4x3dv",
    "glGetUniformdv",
    "glGetSubroutineUniformLocation",
    "glGetSubroutineIndex",
    "glUniformSubroutinesuiv",
    "glGetUniformSubroutineuiv",
    "glGetProgramStageiv",
    "glActiveVarying",
    "glGetVaryingLocation",
    "glGetActiveVarying",
    "glProgramBinary",
    "glGetProgramBinary",
    "glUseProgramStages",
    "glActiveShaderProgram",
    "glCreateShaderProgramv",
    "glBindProgramPipeline",
    "glDeleteProgramPipelines",
    "glGenProgramPipelines",
    "glIsProgramPipeline",
    "glGetProgramPipelineiv",
    "glValidateProgramPipeline",
    "glProgramUniform1i",
    "glProgramUniform2i",
    "glProgramUniform3i",
    "glProgramUniform4i",
    "glProgramUniform1iv",
    "glProgramUniform2iv",
    "glProgramUniform3iv",
    "glProgramUniform4iv",
    "glProgramUniform1f",
    "glProgramUniform2f",
    "glProgramUniform3f",
    "glProgramUniform4f",
    "glProgramUniform1fv",
    "glProgramUniform2fv",
    "glProgramUniform3fv",
    "glProgramUniform4fv",
    "glProgramUniformMatrix2fv",
    "glProgramUniformMatrix3fv",
    "glProgramUniformMatrix4fv",
    "glProgramUniformMatrix2x3fv",
    "glProgramUniformMatrix3x2fv",
    "glProgramUniformMatrix2x4fv",
    "glProgramUniformMatrix4x2fv",
    "glProgramUniformMatrix3x4fv",
    "glProgramUniformMatrix4x3fv",
    "glGetProgramPipelineInfoLog",
    "glDispatchCompute",
    "glDispatchComputeIndirect",
    "glShaderStorageBlockBinding",
    "glIsRenderbuffer",
    "glBindRenderbuffer",
    "glDeleteRenderbuffers",
    "glGenRenderbuffers",
    "glRenderbufferStorage",
    "glRenderbufferStorageMultisample",
    "glGetRenderbufferParameteriv",
    "glIsFramebuffer",
    "glBindFramebuffer",
    "glDeleteFramebuffers",
    "glGenFramebuffers",
    "glCheckFramebufferStatus",
    "glFramebufferTexture",
    "glFramebufferTexture1D",
    "glFramebufferTexture2D",
    "glFramebufferTexture3D",
    "glFramebufferTextureLayer",
    "glFramebufferTextureFace",
    "glFramebufferRenderbuffer",
    "glGetFramebufferAttachmentParameteriv",
    "glBlitFramebuffer",
    "glGenerateMipmap",
    "glFramebufferParameteri",
    "glGetFramebufferParameteriv",
    "glGetNamedFramebufferParameteriv",
    "glGenQueries",
    "glDeleteQueries",
    "glIsQuery",
    "glBeginQuery",
    "glEndQuery",
    "glGetQueryiv",
    "glGetQueryObjectiv",
    "glGetQueryObjectuiv",
    "glQueryCounter",
    "glGetQueryObjecti64v",
    "glGetQueryObjectui64v",
    "glGetInternalformativ",
    "glGetProgramInterfaceiv",
    "glGetProgramResourceIndex",
    "glGetProgramResourceName",
    "glGetProgramResourceiv",
    "glGetProgramResourceLocation",
    "glGetProgramResourceLocationIndex",
    "glActiveTexture",
    "glClientActiveTexture",
    "glSampleCoverage",
    "glCompressedTexImage1D",
    "glCompressedTexImage2D",
    "glCompressedTexImage3D",
    "glCompressedTexSubImage1D",
    "glCompressedTexSubImage2D",
    "glCompressedTexSubImage3D",
    "glGetCompressedTexImage",
    "glMultiTexCoord1d",
    "glMultiTexCoord1dv",
    "glMultiTexCoord1f",
    "glMultiTexCoord1fv",
    "glMultiTexCoord1i",
    "glMultiTexCoord1iv",
    "glMultiTexCoord1s",
    "glMultiTexCoord1sv",
    "glMultiTexCoord2d",
    "glMultiTexCoord2dv",
    "glMultiTexCoord2f",
    "glMultiTexCoord2fv",
    "glMultiTexCoord2i",
    "glMultiTexCoord2iv",
    "glMultiTexCoord2s",
    "glMultiTexCoord2sv",
    "glMultiTexCoord3d",
    "glMultiTexCoord3dv",
    "glMultiTexCoord3f",
    "glMultiTexCoord3fv",
    "glMultiTexCoord3i",
    "glMultiTexCoord3iv",
    "glMultiTexCoord3s",
    "glMultiTexCoord3sv",
    "glMultiTexCoord4d",
    "glMultiTexCoord4dv",
    "glMultiTexCoord4f",
    "glMultiTexCoord4fv",
    "glMultiTexCoord4i",
    "glMultiTexCoord4iv",
    "glMultiTexCoord4s",
    "glMultiTexCoord4sv",
    "glGetInteger64i_v",
    "glGetBufferParameteri64v",
    "glProgramParameteri",
    "glProgramString",
    "glBindProgram",
    "glDeletePrograms",
    "glGenPrograms",
    "glProgramEnvParameter4d",
    "glProgramEnvParameter4dv",
    "glProgramEnvParameter4f",
    "glProgramEnvParameter4fv",
    "glProgramLocalParameter4d",
    "glProgramLocalParameter4dv",
    "glProgramLocalParameter4f",
    "glProgramLocalParameter4fv",
    "glGetProgramEnvParameterdv",
    "glGetProgramEnvParameterfv",
    "glGetProgramLocalParameterdv",
    "glGetProgramLocalParameterfv",
    "glTexImage2DMultisample",
    "glTexImage3DMultisample",
    "glGetMultisamplefv",
    "glSampleMaski",
    "glProvokingVertex",
    "glFenceSync",
    "glIsSync",
    "glDeleteSync",
    "glClientWaitSync",
    "glWaitSync",
    "glGetInteger64v",
    "glGetSynciv",
    "glBlendEquationi",
    "glBlendEquationSeparatei",
    "glBlendFunci",
    "glBlendFuncSeparatei",
    "glMinSampleShading",
    "glGenSamplers",
    "glDeleteSamplers",
    "glIsSampler",
    "glBindSampler",
    "glSamplerParameteri",
    "glSamplerParameteriv",
    "glSamplerParameterf",
    "glSamplerParameterfv",
    "glSamplerParameterIiv",
    "glSamplerParameterIuiv",
    "glGetSamplerParameteriv",
    "glGetSamplerParameterIiv",
    "glGetSamplerParameterfv",
    "glGetSamplerParameterIuiv",
    "glCopyImageSubData",
    "glTexBufferRange",
    "glTextureBufferRange",
    "glTexStorage2DMultisample",
    "glTexStorage3DMultisample",
    "glTextureStorage2DMultisample",
    "glTextureStorage3DMultisample",
    "glBufferStorage",
    "glClearTexImage",
    "glClearTexSubImage",
    "glBindBuffersBase",
    "glBindBuffersRange",
    "glBindTextures",
    "glBindSamplers",
    "glBindImageTextures",
    "glBindVertexBuffers",
    "glTextureView",
    "glClientAttribDefault",
    "glPushClientAttribDefault",
    "glTextureParameterf",
    "glTextureParameterfv",
    "glTextureParameteri",
    "glTextureParameteriv",
    "glTextureImage1D",
    "glTextureImage2D",
    "glTextureSubImage1D",
    "glTextureSubImage2D",
    "glCopyTextureImage1D",
    "glCopyTextureImage2D",
    "glCopyTextureSubImage1D",
    "glCopyTextureSubImage2D",
    "glGetTextureImage",
    "glGetTextureParameterfv",
    "glGetTextureParameteriv",
    "glGetTextureLevelParameterfv",
    "glGetTextureLevelParameteriv",
    "glTextureImage3D",
    "glTextureSubImage3D",
    "glCopyTextureSubImage3D",
    "glBindMultiTexture",
    "glMultiTexCoordPointer",
    "glMultiTexEnvf",
    "glMultiTexEnvfv",
    "glMultiTexEnvi",
    "glMultiTexEnviv",
    "glMultiTexGend",
    "glMultiTexGendv",
    "glMultiTexGenf",
    "glMultiTexGenfv",
    "glMultiTexGeni",
    "glMultiTexGeniv",
    "glGetMultiTexEnvfv",
    "glGetMultiTexEnviv",
    "glGetMultiTexGendv",
    "glGetMultiTexGenfv",
    "glGetMultiTexGeniv",
    "glMultiTexParameteri",
    "glMultiTexParameteriv",
    "glMultiTexParameterf",
    "glMultiTexParameterfv",
    "glMultiTexImage1D",
    "glMultiTexImage2D",
    "glMultiTexSubImage1D",
    "glMultiTexSubImage2D",
    "glCopyMultiTexImage1D",
    "glCopyMultiTexImage2D",
    "glCopyMultiTexSubImage1D",
    "glCopyMultiTexSubImage2D",
    "glGetMultiTexImage",
    "glGetMultiTexParameterfv",
    "glGetMultiTexParameteriv",
    "glGetMultiTexLevelParameterfv",
    "glGetMultiTexLevelParameteriv",
    "glMultiTexImage3D",
    "glMultiTexSubImage3D",
    "glCopyMultiTexSubImage3D",
    "glEnableClientStateIndexed",
    "glDisableClientStateIndexed",
    "glGetFloatIndexedv",
    "glGetDoubleIndexedv",
    "glGetPointerIndexedv",
    "glEnableIndexed",
    "glDisableIndexed",
    "glIsEnabledIndexed",
    "glGetIntegerIndexedv",
    "glGetBooleanIndexedv",
    "glCompressedTextureImage3D",
    "glCompressedTextureImage2D",
    "glCompressedTextureImage1D",
    "glCompressedTextureSubImage3D",
    "glCompressedTextureSubImage2D",
    "glCompressedTextureSubImage1D",
    "glGetCompressedTextureImage",
    "glCompressedMultiTexImage3D",
    "glCompressedMultiTexImage2D",
    "glCompressedMultiTexImage1D",
    "glCompressedMultiTexSubImage3D",
    "glCompressedMultiTexSubImage2D",
    "glCompressedMultiTexSubImage1D",
    "glGetCompressedMultiTexImage",
    "glMatrixLoadTransposef",
    "glMatrixLoadTransposed",
    "glMatrixMultTransposef",
    "glMatrixMultTransposed",
    "glNamedBufferData",
    "glNamedBufferSubData",
    "glMapNamedBuffer",
    "glUnmapNamedBuffer",
    "glGetNamedBufferParameteriv",
    "glGetNamedBufferPointerv",
    "glGetNamedBufferSubData",
    "glTextureBuffer",
    "glMultiTexBuffer",
    "glTextureParameterIiv",
    "glTextureParameterIuiv",
    "glGetTextureParameterIiv",
    "glGetTextureParameterIuiv",
    "glMultiTexParameterIiv",
    "glMultiTexParameterIuiv",
    "glGetMultiTexParameterIiv",
    "glGetMultiTexParameterIuiv",
    "glProgramUniform1ui",
    "glProgramUniform2ui",
    "glProgramUniform3ui",
    "glProgramUniform4ui",
    "glProgramUniform1uiv",
    "glProgramUniform2uiv",
    "glProgramUniform3uiv",
    "glProgramUniform4uiv",
    "glNamedProgramLocalParameters4fv",
    "glNamedProgramLocalParameterI4i",
    "glNamedProgramLocalParameterI4iv",
    "glNamedProgramLocalParametersI4iv",
    "glNamedProgramLocalParameterI4ui",
    "glNamedProgramLocalParameterI4uiv",
    "glNamedProgramLocalParametersI4uiv",
    "glGetNamedProgramLocalParameterIiv",
    "glGetNamedProgramLocalParameterIuiv",
    "glEnableClientStatei",
    "glDisableClientStatei",
    "glGetFloati_v",
    "glGetDoublei_v",
    "glGetPointeri_v",
    "glNamedProgramString",
    "glNamedProgramLocalParameter4d",
    "glNamedProgramLocalParameter4dv",
    "glNamedProgramLocalParameter4f",
    "glNamedProgramLocalParameter4fv",
    "glGetNamedProgramLocalParameterdv",
    "glGetNamedProgramLocalParameterfv",
    "glGetNamedProgramiv",
    "glGetNamedProgramString",
    "glNamedRenderbufferStorage",
    "glGetNamedRenderbufferParameteriv",
    "glNamedRenderbufferStorageMultisample",
    "glCheckNamedFramebufferStatus",
    "glNamedFramebufferTexture1D",
    "glNamedFramebufferTexture2D",
    "glNamedFramebufferTexture3D",
    "glNamedFramebufferRenderbuffer",
    "glGetNamedFramebufferAttachmentParameteriv",
    "glGenerateTextureMipmap",
    "glGenerateMultiTexMipmap",
    "glFramebufferDrawBuffer",
    "glFramebufferDrawBuffers",
    "glFramebufferReadBuffer",
    "glNamedCopyBufferSubData",
    "glNamedFramebufferTexture",
    "glNamedFramebufferTextureLayer",
    "glNamedFramebufferTextureFace",
    "glTextureRenderbuffer",
    "glMultiTexRenderbuffer",
    "glFrameTerminatorGREMEDY",
    "glStringMarkerGREMEDY",
    "glDebugMessageEnableAMDX",
    "glDebugMessageCallbackAMDX",
    "glDebugMessageControl",
    "glDebugMessageInsert",
    "glDebugMessageCallback",
    "glPushDebugGroup",
    "glPopDebugGroup",
    "glObjectLabel",
    "glGetObjectLabel",
    "glObjectPtrLabel",
    "glGetObjectPtrLabel",
    "glGetDebugMessageLog",
    "glCreateSyncFromCLevent",
    "glGenPathsNV",
    "glDeletePathsNV",
    "glIsPathNV",
    "glPathCommandsNV",
    "glPathCoordsNV",
    "glPathSubCommandsNV",
    "glPathSubCoordsNV",
    "glPathStringNV",
    "glPathGlyphsNV",
    "glPathGlyphRangeNV",
    "glWeightPathsNV",
    "glCopyPathNV",
    "glInterpolatePathsNV",
    "glTransformPathNV",
    "glPathParameterivNV",
    "glPathParameteriNV",
    "glPathParameterfvNV",
    "glPathParameterfNV",
    "glPathDashArrayNV",
    "glPathStencilFuncNV",
    "glPathStencilDepthOffsetNV",
    "glStencilFillPathNV",
    "glStencilStrokePathNV",
    "glStencilFillPathInstancedNV",
    "glStencilStrokePathInstancedNV",
    "glCoverFillPathNV",
    "glCoverStrokePathNV",
    "glCoverFillPathInstancedNV",
    "glCoverStrokePathInstancedNV",
    "glGetPathParameterivNV",
    "glGetPathParameterfvNV",
    "glGetPathCommandsNV",
    "glGetPathCoordsNV",
    "glGetPathDashArrayNV",
    "glGetPathMetricsNV",
    "glGetPathMetricRangeNV",
    "glGetPathSpacingNV",
    "glIsPointInFillPathNV",
    "glIsPointInStrokePathNV",
    "glGetPathLengthNV",
    "glPointAlongPathNV",
    "glPathColorGenNV",
    "glPathTexGenNV",
    "glGetPathColorGenivNV",
    "glGetPathColorGenfvNV",
    "glGetPathTexGenivNV",
    "glGetPathTexGenfvNV",
    "glPathCoverDepthFuncNV",
};

namespace {

// The unresolved entry point: one stub per signature, each raising the silent abort.
[[noreturn]] void GLAPIENTRY Unresolved0(GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved1(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved2(GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved3(GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved4(GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved5(GLenum, GLenum, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved6(GLenum, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved7(GLenum, GLenum, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved8(GLenum, GLenum, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved9(GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved10(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved11(GLbitfield) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved12(GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved13(GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved14(GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved15(GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved16(GLboolean, GLboolean, GLboolean, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved17(GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved18() { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved19(GLenum, GLint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved20(GLenum, GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved21(GLenum, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved22(GLenum, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved23(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved24(GLenum, GLboolean*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved25(GLenum, GLdouble*) { throw SilentAbort(); }
[[noreturn]] GLenum GLAPIENTRY Unresolved26() { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved27(GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved28(GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] const GLubyte* GLAPIENTRY Unresolved29(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved30(GLenum, GLint, GLenum, GLenum, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved31(GLenum, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved32(GLenum, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved33(GLenum, GLint, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved34(GLenum, GLint, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved35(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved36(GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved37(GLuint, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved38(GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved39(GLuint, GLsizei) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved40(GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved41(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved42(GLbyte, GLbyte, GLbyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved43(const GLbyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved44(GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved45(const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved46(GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved47(const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved48(GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved49(const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved50(GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved51(const GLshort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved52(GLubyte, GLubyte, GLubyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved53(const GLubyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved54(GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved55(const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved56(GLushort, GLushort, GLushort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved57(const GLushort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved58(GLbyte, GLbyte, GLbyte, GLbyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved59(GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved60(GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved61(GLshort, GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved62(GLubyte, GLubyte, GLubyte, GLubyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved63(GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved64(GLushort, GLushort, GLushort, GLushort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved65(const GLboolean*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved66(GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved67(GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved68(GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved69(GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved70(const GLdouble*, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved71(const GLfloat*, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved72(const GLint*, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved73(const GLshort*, const GLshort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved74(GLenum, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved75(GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved76(GLenum, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved77(GLint, GLushort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved78(GLenum, GLenum, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved79(GLenum, GLenum, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved80(GLsizei, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved81(GLsizei, GLuint*) { throw SilentAbort(); }
[[noreturn]] GLint GLAPIENTRY Unresolved82(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved83(GLenum, GLdouble, GLdouble, GLint, GLint, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved84(GLenum, GLfloat, GLfloat, GLint, GLint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved85(GLenum, GLdouble, GLdouble, GLint, GLint, GLdouble, GLdouble, GLint, GLint, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved86(GLenum, GLfloat, GLfloat, GLint, GLint, GLfloat, GLfloat, GLint, GLint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved87(GLint, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved88(GLint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved89(GLint, GLdouble, GLdouble, GLint, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved90(GLint, GLfloat, GLfloat, GLint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved91(GLenum, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved92(GLenum, GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved93(GLenum, GLsizei, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved94(GLenum, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved95(GLenum, GLsizei, const GLushort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved96(GLint, GLint, GLsizei, GLsizei, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved97(GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved98(GLenum, GLenum, GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved99(GLenum, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved100(GLenum, GLushort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved101(GLubyte*) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved102(GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved103(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved104(GLenum, GLint, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved105(GLenum, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved106(GLenum, void**) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved107(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved108(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved109(GLenum, GLint, GLint, GLint, GLint, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved110(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved111(GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved112(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved113(GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved114(GLint, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved115(GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved116(GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved117(GLsizei, const GLuint*, GLboolean*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved118(GLsizei, const GLuint*, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved119(GLubyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved120(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved121(GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved122(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved123(GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved124(GLenum, GLenum, GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved125(GLenum, const GLint*, const GLsizei*, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved126(GLenum, const GLsizei*, GLenum, const void*const*, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved127(GLsizei, const GLenum*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved128(GLenum, GLenum, GLint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved129(GLint, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved130(GLenum, GLsizeiptr, const void*, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved131(GLenum, GLintptr, GLsizeiptr, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved132(GLenum, GLintptr, GLsizeiptr, void*) { throw SilentAbort(); }
[[noreturn]] void* GLAPIENTRY Unresolved133(GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved134(GLenum, GLenum, void**) { throw SilentAbort(); }
[[noreturn]] void* GLAPIENTRY Unresolved135(GLenum, GLintptr, GLsizeiptr, GLbitfield) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved136(GLenum, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved137(GLenum, GLuint, GLuint, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved138(GLenum, GLuint, GLuint, GLintptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved139(GLenum, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved140(GLsizei, const GLint*, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved141(GLuint, GLsizei, const GLchar*const*, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved142(GLuint, GLsizei, const GLint*, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved143(GLuint, GLuint, GLsizei, GLsizei*, GLsizei*, GLenum*, GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved144(GLenum, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved145(GLenum, GLint, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved146(GLenum, GLint, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved147(GLenum, GLint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved148(GLenum, GLint, GLfloat, GLint) { throw SilentAbort(); }
[[noreturn]] const GLubyte* GLAPIENTRY Unresolved149(GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved150(GLuint, GLsizei, const GLchar*const*, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved151(GLuint, GLsizei, const GLuint*, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved152(GLuint, GLuint, GLsizei, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved153(GLuint, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved154(GLuint, GLuint, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved155(GLenum, GLenum, GLintptr, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved156(GLuint, GLint, GLuint) { throw SilentAbort(); }
[[noreturn]] GLint GLAPIENTRY Unresolved157(GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] GLintptr GLAPIENTRY Unresolved158(GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved159(GLenum, GLsizei, GLenum, const void*, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved160(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved161(GLenum, GLsizei, GLenum, const void*, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved162(GLenum, const GLsizei*, GLenum, const void*const*, GLsizei, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved163(GLenum, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved164(GLenum, GLsizei, GLenum, const void*, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved165(GLuint, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved166(GLuint, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved167(GLuint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved168(GLuint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved169(GLuint, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved170(GLuint, const GLshort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved171(GLuint, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved172(GLuint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved173(GLuint, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved174(GLuint, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved175(GLuint, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved176(GLuint, GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved177(GLuint, const GLbyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved178(GLuint, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved179(GLuint, GLubyte, GLubyte, GLubyte, GLubyte) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved180(GLuint, const GLubyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved181(GLuint, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved182(GLuint, const GLushort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved183(GLuint, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved184(GLuint, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved185(GLuint, GLshort, GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved186(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved187(GLuint, GLenum, GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved188(GLuint, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved189(GLuint, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved190(GLuint, GLenum, void**) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved191(GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved192(GLuint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved193(GLuint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved194(GLuint, GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved195(GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved196(GLuint, GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved197(GLuint, GLint, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved198(GLuint, GLenum, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved199(GLint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved200(GLint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved201(GLint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved202(GLint, GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved203(GLint, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved204(GLuint, GLint, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved205(GLuint, GLuint, const GLchar*) { throw SilentAbort(); }
[[noreturn]] GLint GLAPIENTRY Unresolved206(GLuint, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved207(GLuint, GLuint, GLuint, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved208(GLuint, GLboolean, GLboolean, GLboolean, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved209(GLenum, GLuint, GLboolean*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved210(GLenum, GLuint, GLint*) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved211(GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved212(GLenum, GLenum, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved213(GLenum, GLenum, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved214(GLenum, GLuint, GLuint64EXT, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved215(GLint, GLenum, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved216(GLenum, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved217(GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved218(GLuint, GLint, GLenum, GLboolean, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved219(GLuint, GLint, GLenum, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved220(GLenum, GLuint, GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved221(GLenum, GLenum, GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved222(GLuint, GLenum, GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved223(GLenum, GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved224(GLint, GLuint64EXT) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved225(GLint, GLsizei, const GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved226(GLuint, GLint, GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved227(GLuint, GLint, GLuint64EXT) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved228(GLuint, GLint, GLsizei, const GLuint64EXT*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved229(GLenum, GLenum, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved230(GLenum, GLenum, GLintptr, GLsizeiptr, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved231(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved232(GLuint, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved233(GLenum, GLsizei, const GLenum*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved234(GLenum, GLsizei, const GLenum*, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved235(GLenum, const void*, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved236(GLenum, GLenum, const void*, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved237(GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved238(GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved239(GLuint, GLuint, GLintptr, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved240(GLuint, GLint, GLenum, GLboolean, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved241(GLuint, GLint, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved242(GLuint, GLuint, GLuint, GLintptr, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved243(GLuint, GLuint, GLint, GLenum, GLboolean, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved244(GLuint, GLuint, GLint, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved245(GLhandleARB) { throw SilentAbort(); }
[[noreturn]] GLhandleARB GLAPIENTRY Unresolved246(GLenum) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved247(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved248(GLuint, GLsizei, const GLchar*const*, const GLint*) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved249() { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved250(GLint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved251(GLint, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved252(GLint, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved253(GLint, GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved254(GLint, GLsizei, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved255(GLint, GLsizei, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved256(GLint, GLsizei, GLboolean, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved257(GLhandleARB, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved258(GLhandleARB, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved259(GLhandleARB, GLsizei, GLsizei*, GLcharARB*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved260(GLhandleARB, GLsizei, GLsizei*, GLhandleARB*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved261(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved262(GLuint, GLint, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved263(GLuint, GLint, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved264(GLuint, GLsizei, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved265(GLuint, GLsizei, GLsizei*, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved266(GLint, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved267(GLint, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved268(GLint, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved269(GLint, GLsizei, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved270(GLint, GLsizei, GLboolean, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved271(GLuint, GLint, GLdouble*) { throw SilentAbort(); }
[[noreturn]] GLint GLAPIENTRY Unresolved272(GLuint, GLenum, const GLchar*) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved273(GLuint, GLenum, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved274(GLenum, GLint, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved275(GLuint, GLenum, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved276(GLuint, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved277(GLuint, GLenum, const void*, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved278(GLuint, GLsizei, GLsizei*, GLenum*, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved279(GLuint, GLbitfield, GLuint) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved280(GLenum, GLsizei, const GLchar*const*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved281(GLuint, GLint, GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved282(GLuint, GLint, GLsizei, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved283(GLuint, GLint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved284(GLuint, GLint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved285(GLuint, GLint, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved286(GLuint, GLint, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved287(GLuint, GLint, GLsizei, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved288(GLuint, GLint, GLsizei, GLboolean, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved289(GLintptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved290(GLenum, GLenum, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved291(GLenum, GLsizei, GLenum, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] GLenum GLAPIENTRY Unresolved292(GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved293(GLenum, GLenum, GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved294(GLenum, GLenum, GLenum, GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved295(GLenum, GLenum, GLenum, GLuint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved296(GLenum, GLenum, GLuint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved297(GLenum, GLenum, GLuint, GLint, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved298(GLenum, GLenum, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved299(GLenum, GLenum, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved300(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved301(GLuint, GLenum, GLint64*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved302(GLuint, GLenum, GLuint64*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved303(GLenum, GLenum, GLenum, GLsizei, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved304(GLuint, GLenum, GLuint, GLsizei, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved305(GLuint, GLenum, GLuint, GLsizei, const GLenum*, GLsizei, GLsizei*, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved306(GLfloat, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved307(GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved308(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved309(GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved310(GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved311(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved312(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved313(GLenum, GLint, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved314(GLenum, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved315(GLenum, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved316(GLenum, const GLshort*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved317(GLenum, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved318(GLenum, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved319(GLenum, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved320(GLenum, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved321(GLenum, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved322(GLenum, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved323(GLenum, GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved324(GLenum, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved325(GLenum, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved326(GLenum, GLshort, GLshort, GLshort, GLshort) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved327(GLenum, GLuint, GLint64*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved328(GLenum, GLenum, GLint64*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved329(GLuint, GLenum, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved330(GLenum, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved331(GLenum, GLuint, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved332(GLenum, GLuint, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved333(GLenum, GLuint, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved334(GLenum, GLuint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved335(GLenum, GLuint, GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved336(GLenum, GLuint, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved337(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved338(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved339(GLuint, GLbitfield) { throw SilentAbort(); }
[[noreturn]] GLsync GLAPIENTRY Unresolved340(GLenum, GLbitfield) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved341(GLsync) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved342(GLsync) { throw SilentAbort(); }
[[noreturn]] GLenum GLAPIENTRY Unresolved343(GLsync, GLbitfield, GLuint64) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved344(GLsync, GLbitfield, GLuint64) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved345(GLenum, GLint64*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved346(GLsync, GLenum, GLsizei, GLsizei*, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved347(GLuint, GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved348(GLuint, GLenum, GLenum, GLenum, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved349(GLuint, GLenum, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved350(GLuint, GLenum, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved351(GLuint, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved352(GLuint, GLenum, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved353(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved354(GLenum, GLenum, GLuint, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved355(GLuint, GLenum, GLenum, GLuint, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved356(GLuint, GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved357(GLuint, GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved358(GLenum, GLsizeiptr, const void*, GLbitfield) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved359(GLuint, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved360(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved361(GLenum, GLuint, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved362(GLenum, GLuint, GLsizei, const GLuint*, const GLintptr*, const GLsizeiptr*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved363(GLuint, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved364(GLuint, GLsizei, const GLuint*, const GLintptr*, const GLsizei*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved365(GLuint, GLenum, GLuint, GLenum, GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved366(GLuint, GLenum, GLenum, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved367(GLuint, GLenum, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved368(GLuint, GLenum, GLenum, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved369(GLuint, GLenum, GLenum, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved370(GLuint, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved371(GLuint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved372(GLuint, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved373(GLuint, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved374(GLuint, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved375(GLuint, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved376(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved377(GLuint, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved378(GLuint, GLenum, GLint, GLenum, GLenum, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved379(GLuint, GLenum, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved380(GLuint, GLenum, GLint, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved381(GLuint, GLenum, GLint, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved382(GLuint, GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved383(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved384(GLuint, GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved385(GLenum, GLint, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved386(GLenum, GLenum, GLenum, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved387(GLenum, GLenum, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved388(GLenum, GLenum, GLenum, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved389(GLenum, GLenum, GLenum, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved390(GLenum, GLenum, GLenum, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved391(GLenum, GLenum, GLenum, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved392(GLenum, GLenum, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved393(GLenum, GLenum, GLenum, GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved394(GLenum, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved395(GLenum, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved396(GLenum, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved397(GLenum, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved398(GLenum, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved399(GLenum, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved400(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved401(GLenum, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved402(GLenum, GLenum, GLint, GLenum, GLenum, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved403(GLenum, GLenum, GLint, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved404(GLenum, GLenum, GLint, GLenum, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved405(GLenum, GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved406(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved407(GLenum, GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved408(GLenum, GLuint, void**) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved409(GLuint, GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved410(GLuint, GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved411(GLuint, GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved412(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved413(GLuint, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved414(GLuint, GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved415(GLuint, GLenum, GLint, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved416(GLenum, GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved417(GLenum, GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved418(GLenum, GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved419(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved420(GLenum, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved421(GLenum, GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved422(GLenum, GLenum, GLint, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved423(GLuint, GLsizeiptr, const void*, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved424(GLuint, GLintptr, GLsizeiptr, const void*) { throw SilentAbort(); }
[[noreturn]] void* GLAPIENTRY Unresolved425(GLuint, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved426(GLuint, GLintptr, GLsizeiptr, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved427(GLuint, GLenum, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved428(GLuint, GLenum, GLenum, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved429(GLuint, GLenum, GLenum, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved430(GLenum, GLenum, GLenum, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved431(GLenum, GLenum, GLenum, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved432(GLuint, GLint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved433(GLuint, GLint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved434(GLuint, GLint, GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved435(GLuint, GLint, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved436(GLuint, GLenum, GLuint, GLsizei, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved437(GLuint, GLenum, GLuint, GLint, GLint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved438(GLuint, GLenum, GLuint, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved439(GLuint, GLenum, GLuint, GLsizei, const GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved440(GLuint, GLenum, GLuint, GLuint, GLuint, GLuint, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved441(GLuint, GLenum, GLuint, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved442(GLuint, GLenum, GLuint, GLsizei, const GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved443(GLuint, GLenum, GLuint, GLint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved444(GLuint, GLenum, GLuint, GLuint*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved445(GLuint, GLenum, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved446(GLuint, GLenum, GLuint, GLdouble, GLdouble, GLdouble, GLdouble) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved447(GLuint, GLenum, GLuint, const GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved448(GLuint, GLenum, GLuint, GLfloat, GLfloat, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved449(GLuint, GLenum, GLuint, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved450(GLuint, GLenum, GLuint, GLdouble*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved451(GLuint, GLenum, GLuint, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved452(GLuint, GLenum, GLenum, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved453(GLuint, GLenum, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved454(GLuint, GLsizei, GLenum, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] GLenum GLAPIENTRY Unresolved455(GLuint, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved456(GLuint, GLenum, GLenum, GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved457(GLuint, GLenum, GLenum, GLuint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved458(GLuint, GLsizei, const GLenum*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved459(GLuint, GLuint, GLintptr, GLintptr, GLsizeiptr) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved460(GLuint, GLenum, GLuint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved461(GLuint, GLenum, GLuint, GLint, GLint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved462(GLuint, GLenum, GLuint, GLint, GLenum) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved463(GLuint, GLenum, GLuint) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved464(GLenum, GLenum, GLsizei, const GLuint*, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved465(GLDEBUGPROCAMD, void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved466(GLenum, GLenum, GLenum, GLsizei, const GLuint*, GLboolean) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved467(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved468(GLDEBUGPROC, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved469(GLenum, GLuint, GLsizei, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved470(GLenum, GLuint, GLsizei, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved471(const void*, GLsizei, const GLchar*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved472(const void*, GLsizei, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] GLuint GLAPIENTRY Unresolved473(GLuint, GLsizei, GLenum*, GLenum*, GLuint*, GLenum*, GLsizei*, GLchar*) { throw SilentAbort(); }
[[noreturn]] GLsync GLAPIENTRY Unresolved474(struct _cl_context*, struct _cl_event*, GLbitfield) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved475(GLuint, GLsizei, const GLubyte*, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved476(GLuint, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved477(GLuint, GLsizei, GLsizei, GLsizei, const GLubyte*, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved478(GLuint, GLsizei, GLsizei, GLenum, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved479(GLuint, GLenum, GLsizei, const void*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved480(GLuint, GLenum, const void*, GLbitfield, GLsizei, GLenum, const void*, GLenum, GLuint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved481(GLuint, GLenum, const void*, GLbitfield, GLuint, GLsizei, GLenum, GLuint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved482(GLuint, GLsizei, const GLuint*, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved483(GLuint, GLuint, GLuint, GLfloat) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved484(GLuint, GLuint, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved485(GLuint, GLsizei, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved486(GLsizei, GLenum, const void*, GLuint, GLenum, GLuint, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved487(GLsizei, GLenum, const void*, GLuint, GLint, GLuint, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved488(GLsizei, GLenum, const void*, GLuint, GLenum, GLenum, const GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved489(GLuint, GLubyte*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved490(GLuint, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved491(GLbitfield, GLsizei, GLenum, const void*, GLuint, GLsizei, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved492(GLbitfield, GLuint, GLsizei, GLsizei, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved493(GLenum, GLsizei, GLenum, const void*, GLuint, GLfloat, GLfloat, GLenum, GLfloat*) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved494(GLuint, GLuint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved495(GLuint, GLfloat, GLfloat) { throw SilentAbort(); }
[[noreturn]] GLfloat GLAPIENTRY Unresolved496(GLuint, GLsizei, GLsizei) { throw SilentAbort(); }
[[noreturn]] GLboolean GLAPIENTRY Unresolved497(GLuint, GLsizei, GLsizei, GLfloat, GLfloat*, GLfloat*, GLfloat*, GLfloat*) { throw SilentAbort(); }
[[noreturn]] void GLAPIENTRY Unresolved498(GLenum, GLenum, GLint, const GLfloat*) { throw SilentAbort(); }

}  // namespace

const TGLEntryStub GLEntryStubs[GLEntryPointCount] = {
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved4),
    reinterpret_cast<TGLEntryStub>(&Unresolved5),
    reinterpret_cast<TGLEntryStub>(&Unresolved6),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved9),
    reinterpret_cast<TGLEntryStub>(&Unresolved10),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved11),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved13),
    reinterpret_cast<TGLEntryStub>(&Unresolved14),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved16),
    reinterpret_cast<TGLEntryStub>(&Unresolved17),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved19),
    reinterpret_cast<TGLEntryStub>(&Unresolved20),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved23),
    reinterpret_cast<TGLEntryStub>(&Unresolved24),
    reinterpret_cast<TGLEntryStub>(&Unresolved25),
    reinterpret_cast<TGLEntryStub>(&Unresolved26),
    reinterpret_cast<TGLEntryStub>(&Unresolved27),
    reinterpret_cast<TGLEntryStub>(&Unresolved28),
    reinterpret_cast<TGLEntryStub>(&Unresolved29),
    reinterpret_cast<TGLEntryStub>(&Unresolved30),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved33),
    reinterpret_cast<TGLEntryStub>(&Unresolved34),
    reinterpret_cast<TGLEntryStub>(&Unresolved35),
    reinterpret_cast<TGLEntryStub>(&Unresolved36),
    reinterpret_cast<TGLEntryStub>(&Unresolved4),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved38),
    reinterpret_cast<TGLEntryStub>(&Unresolved39),
    reinterpret_cast<TGLEntryStub>(&Unresolved40),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved41),
    reinterpret_cast<TGLEntryStub>(&Unresolved42),
    reinterpret_cast<TGLEntryStub>(&Unresolved43),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved50),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved52),
    reinterpret_cast<TGLEntryStub>(&Unresolved53),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved55),
    reinterpret_cast<TGLEntryStub>(&Unresolved56),
    reinterpret_cast<TGLEntryStub>(&Unresolved57),
    reinterpret_cast<TGLEntryStub>(&Unresolved58),
    reinterpret_cast<TGLEntryStub>(&Unresolved43),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved61),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved62),
    reinterpret_cast<TGLEntryStub>(&Unresolved53),
    reinterpret_cast<TGLEntryStub>(&Unresolved63),
    reinterpret_cast<TGLEntryStub>(&Unresolved55),
    reinterpret_cast<TGLEntryStub>(&Unresolved64),
    reinterpret_cast<TGLEntryStub>(&Unresolved57),
    reinterpret_cast<TGLEntryStub>(&Unresolved17),
    reinterpret_cast<TGLEntryStub>(&Unresolved65),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved14),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved13),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved66),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved42),
    reinterpret_cast<TGLEntryStub>(&Unresolved43),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved50),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved36),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved68),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved69),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved50),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved61),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved70),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved71),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved72),
    reinterpret_cast<TGLEntryStub>(&Unresolved61),
    reinterpret_cast<TGLEntryStub>(&Unresolved73),
    reinterpret_cast<TGLEntryStub>(&Unresolved14),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved13),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved66),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved36),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved68),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved69),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved50),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved61),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved36),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved68),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved69),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved50),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved49),
    reinterpret_cast<TGLEntryStub>(&Unresolved61),
    reinterpret_cast<TGLEntryStub>(&Unresolved51),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved5),
    reinterpret_cast<TGLEntryStub>(&Unresolved6),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved77),
    reinterpret_cast<TGLEntryStub>(&Unresolved5),
    reinterpret_cast<TGLEntryStub>(&Unresolved6),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved53),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved5),
    reinterpret_cast<TGLEntryStub>(&Unresolved6),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved78),
    reinterpret_cast<TGLEntryStub>(&Unresolved79),
    reinterpret_cast<TGLEntryStub>(&Unresolved5),
    reinterpret_cast<TGLEntryStub>(&Unresolved6),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved80),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved82),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved11),
    reinterpret_cast<TGLEntryStub>(&Unresolved83),
    reinterpret_cast<TGLEntryStub>(&Unresolved84),
    reinterpret_cast<TGLEntryStub>(&Unresolved85),
    reinterpret_cast<TGLEntryStub>(&Unresolved86),
    reinterpret_cast<TGLEntryStub>(&Unresolved87),
    reinterpret_cast<TGLEntryStub>(&Unresolved88),
    reinterpret_cast<TGLEntryStub>(&Unresolved89),
    reinterpret_cast<TGLEntryStub>(&Unresolved90),
    reinterpret_cast<TGLEntryStub>(&Unresolved14),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved36),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved91),
    reinterpret_cast<TGLEntryStub>(&Unresolved13),
    reinterpret_cast<TGLEntryStub>(&Unresolved92),
    reinterpret_cast<TGLEntryStub>(&Unresolved68),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved93),
    reinterpret_cast<TGLEntryStub>(&Unresolved94),
    reinterpret_cast<TGLEntryStub>(&Unresolved95),
    reinterpret_cast<TGLEntryStub>(&Unresolved96),
    reinterpret_cast<TGLEntryStub>(&Unresolved97),
    reinterpret_cast<TGLEntryStub>(&Unresolved25),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved98),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved27),
    reinterpret_cast<TGLEntryStub>(&Unresolved99),
    reinterpret_cast<TGLEntryStub>(&Unresolved100),
    reinterpret_cast<TGLEntryStub>(&Unresolved101),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved98),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved103),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved47),
    reinterpret_cast<TGLEntryStub>(&Unresolved45),
    reinterpret_cast<TGLEntryStub>(&Unresolved103),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved59),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved44),
    reinterpret_cast<TGLEntryStub>(&Unresolved46),
    reinterpret_cast<TGLEntryStub>(&Unresolved104),
    reinterpret_cast<TGLEntryStub>(&Unresolved105),
    reinterpret_cast<TGLEntryStub>(&Unresolved106),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved107),
    reinterpret_cast<TGLEntryStub>(&Unresolved108),
    reinterpret_cast<TGLEntryStub>(&Unresolved109),
    reinterpret_cast<TGLEntryStub>(&Unresolved110),
    reinterpret_cast<TGLEntryStub>(&Unresolved111),
    reinterpret_cast<TGLEntryStub>(&Unresolved112),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved13),
    reinterpret_cast<TGLEntryStub>(&Unresolved114),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved115),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved116),
    reinterpret_cast<TGLEntryStub>(&Unresolved116),
    reinterpret_cast<TGLEntryStub>(&Unresolved116),
    reinterpret_cast<TGLEntryStub>(&Unresolved114),
    reinterpret_cast<TGLEntryStub>(&Unresolved117),
    reinterpret_cast<TGLEntryStub>(&Unresolved118),
    reinterpret_cast<TGLEntryStub>(&Unresolved119),
    reinterpret_cast<TGLEntryStub>(&Unresolved53),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved11),
    reinterpret_cast<TGLEntryStub>(&Unresolved114),
    reinterpret_cast<TGLEntryStub>(&Unresolved12),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved120),
    reinterpret_cast<TGLEntryStub>(&Unresolved121),
    reinterpret_cast<TGLEntryStub>(&Unresolved122),
    reinterpret_cast<TGLEntryStub>(&Unresolved123),
    reinterpret_cast<TGLEntryStub>(&Unresolved124),
    reinterpret_cast<TGLEntryStub>(&Unresolved125),
    reinterpret_cast<TGLEntryStub>(&Unresolved126),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved127),
    reinterpret_cast<TGLEntryStub>(&Unresolved124),
    reinterpret_cast<TGLEntryStub>(&Unresolved128),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved129),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved130),
    reinterpret_cast<TGLEntryStub>(&Unresolved131),
    reinterpret_cast<TGLEntryStub>(&Unresolved132),
    reinterpret_cast<TGLEntryStub>(&Unresolved133),
    reinterpret_cast<TGLEntryStub>(&Unresolved35),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved134),
    reinterpret_cast<TGLEntryStub>(&Unresolved135),
    reinterpret_cast<TGLEntryStub>(&Unresolved136),
    reinterpret_cast<TGLEntryStub>(&Unresolved137),
    reinterpret_cast<TGLEntryStub>(&Unresolved138),
    reinterpret_cast<TGLEntryStub>(&Unresolved139),
    reinterpret_cast<TGLEntryStub>(&Unresolved140),
    reinterpret_cast<TGLEntryStub>(&Unresolved141),
    reinterpret_cast<TGLEntryStub>(&Unresolved142),
    reinterpret_cast<TGLEntryStub>(&Unresolved143),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved144),
    reinterpret_cast<TGLEntryStub>(&Unresolved145),
    reinterpret_cast<TGLEntryStub>(&Unresolved146),
    reinterpret_cast<TGLEntryStub>(&Unresolved147),
    reinterpret_cast<TGLEntryStub>(&Unresolved148),
    reinterpret_cast<TGLEntryStub>(&Unresolved149),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved115),
    reinterpret_cast<TGLEntryStub>(&Unresolved150),
    reinterpret_cast<TGLEntryStub>(&Unresolved151),
    reinterpret_cast<TGLEntryStub>(&Unresolved152),
    reinterpret_cast<TGLEntryStub>(&Unresolved153),
    reinterpret_cast<TGLEntryStub>(&Unresolved154),
    reinterpret_cast<TGLEntryStub>(&Unresolved152),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved155),
    reinterpret_cast<TGLEntryStub>(&Unresolved156),
    reinterpret_cast<TGLEntryStub>(&Unresolved157),
    reinterpret_cast<TGLEntryStub>(&Unresolved158),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved159),
    reinterpret_cast<TGLEntryStub>(&Unresolved160),
    reinterpret_cast<TGLEntryStub>(&Unresolved161),
    reinterpret_cast<TGLEntryStub>(&Unresolved162),
    reinterpret_cast<TGLEntryStub>(&Unresolved163),
    reinterpret_cast<TGLEntryStub>(&Unresolved164),
    reinterpret_cast<TGLEntryStub>(&Unresolved165),
    reinterpret_cast<TGLEntryStub>(&Unresolved166),
    reinterpret_cast<TGLEntryStub>(&Unresolved167),
    reinterpret_cast<TGLEntryStub>(&Unresolved168),
    reinterpret_cast<TGLEntryStub>(&Unresolved169),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved171),
    reinterpret_cast<TGLEntryStub>(&Unresolved166),
    reinterpret_cast<TGLEntryStub>(&Unresolved172),
    reinterpret_cast<TGLEntryStub>(&Unresolved168),
    reinterpret_cast<TGLEntryStub>(&Unresolved173),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved174),
    reinterpret_cast<TGLEntryStub>(&Unresolved166),
    reinterpret_cast<TGLEntryStub>(&Unresolved175),
    reinterpret_cast<TGLEntryStub>(&Unresolved168),
    reinterpret_cast<TGLEntryStub>(&Unresolved176),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved177),
    reinterpret_cast<TGLEntryStub>(&Unresolved178),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved179),
    reinterpret_cast<TGLEntryStub>(&Unresolved180),
    reinterpret_cast<TGLEntryStub>(&Unresolved181),
    reinterpret_cast<TGLEntryStub>(&Unresolved182),
    reinterpret_cast<TGLEntryStub>(&Unresolved177),
    reinterpret_cast<TGLEntryStub>(&Unresolved183),
    reinterpret_cast<TGLEntryStub>(&Unresolved166),
    reinterpret_cast<TGLEntryStub>(&Unresolved184),
    reinterpret_cast<TGLEntryStub>(&Unresolved168),
    reinterpret_cast<TGLEntryStub>(&Unresolved178),
    reinterpret_cast<TGLEntryStub>(&Unresolved185),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved180),
    reinterpret_cast<TGLEntryStub>(&Unresolved181),
    reinterpret_cast<TGLEntryStub>(&Unresolved182),
    reinterpret_cast<TGLEntryStub>(&Unresolved186),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved187),
    reinterpret_cast<TGLEntryStub>(&Unresolved188),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved190),
    reinterpret_cast<TGLEntryStub>(&Unresolved191),
    reinterpret_cast<TGLEntryStub>(&Unresolved192),
    reinterpret_cast<TGLEntryStub>(&Unresolved193),
    reinterpret_cast<TGLEntryStub>(&Unresolved194),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved63),
    reinterpret_cast<TGLEntryStub>(&Unresolved196),
    reinterpret_cast<TGLEntryStub>(&Unresolved178),
    reinterpret_cast<TGLEntryStub>(&Unresolved181),
    reinterpret_cast<TGLEntryStub>(&Unresolved177),
    reinterpret_cast<TGLEntryStub>(&Unresolved170),
    reinterpret_cast<TGLEntryStub>(&Unresolved180),
    reinterpret_cast<TGLEntryStub>(&Unresolved182),
    reinterpret_cast<TGLEntryStub>(&Unresolved197),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved198),
    reinterpret_cast<TGLEntryStub>(&Unresolved199),
    reinterpret_cast<TGLEntryStub>(&Unresolved200),
    reinterpret_cast<TGLEntryStub>(&Unresolved201),
    reinterpret_cast<TGLEntryStub>(&Unresolved202),
    reinterpret_cast<TGLEntryStub>(&Unresolved203),
    reinterpret_cast<TGLEntryStub>(&Unresolved203),
    reinterpret_cast<TGLEntryStub>(&Unresolved203),
    reinterpret_cast<TGLEntryStub>(&Unresolved203),
    reinterpret_cast<TGLEntryStub>(&Unresolved204),
    reinterpret_cast<TGLEntryStub>(&Unresolved205),
    reinterpret_cast<TGLEntryStub>(&Unresolved206),
    reinterpret_cast<TGLEntryStub>(&Unresolved207),
    reinterpret_cast<TGLEntryStub>(&Unresolved206),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved208),
    reinterpret_cast<TGLEntryStub>(&Unresolved209),
    reinterpret_cast<TGLEntryStub>(&Unresolved210),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved211),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved8),
    reinterpret_cast<TGLEntryStub>(&Unresolved212),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved213),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved63),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved214),
    reinterpret_cast<TGLEntryStub>(&Unresolved215),
    reinterpret_cast<TGLEntryStub>(&Unresolved216),
    reinterpret_cast<TGLEntryStub>(&Unresolved215),
    reinterpret_cast<TGLEntryStub>(&Unresolved216),
    reinterpret_cast<TGLEntryStub>(&Unresolved215),
    reinterpret_cast<TGLEntryStub>(&Unresolved217),
    reinterpret_cast<TGLEntryStub>(&Unresolved215),
    reinterpret_cast<TGLEntryStub>(&Unresolved216),
    reinterpret_cast<TGLEntryStub>(&Unresolved218),
    reinterpret_cast<TGLEntryStub>(&Unresolved219),
    reinterpret_cast<TGLEntryStub>(&Unresolved220),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved35),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved221),
    reinterpret_cast<TGLEntryStub>(&Unresolved222),
    reinterpret_cast<TGLEntryStub>(&Unresolved223),
    reinterpret_cast<TGLEntryStub>(&Unresolved224),
    reinterpret_cast<TGLEntryStub>(&Unresolved225),
    reinterpret_cast<TGLEntryStub>(&Unresolved226),
    reinterpret_cast<TGLEntryStub>(&Unresolved227),
    reinterpret_cast<TGLEntryStub>(&Unresolved228),
    reinterpret_cast<TGLEntryStub>(&Unresolved229),
    reinterpret_cast<TGLEntryStub>(&Unresolved230),
    reinterpret_cast<TGLEntryStub>(&Unresolved231),
    reinterpret_cast<TGLEntryStub>(&Unresolved191),
    reinterpret_cast<TGLEntryStub>(&Unresolved232),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved233),
    reinterpret_cast<TGLEntryStub>(&Unresolved234),
    reinterpret_cast<TGLEntryStub>(&Unresolved235),
    reinterpret_cast<TGLEntryStub>(&Unresolved236),
    reinterpret_cast<TGLEntryStub>(&Unresolved237),
    reinterpret_cast<TGLEntryStub>(&Unresolved238),
    reinterpret_cast<TGLEntryStub>(&Unresolved239),
    reinterpret_cast<TGLEntryStub>(&Unresolved240),
    reinterpret_cast<TGLEntryStub>(&Unresolved241),
    reinterpret_cast<TGLEntryStub>(&Unresolved241),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved242),
    reinterpret_cast<TGLEntryStub>(&Unresolved243),
    reinterpret_cast<TGLEntryStub>(&Unresolved244),
    reinterpret_cast<TGLEntryStub>(&Unresolved244),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved245),
    reinterpret_cast<TGLEntryStub>(&Unresolved246),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved247),
    reinterpret_cast<TGLEntryStub>(&Unresolved248),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved249),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved250),
    reinterpret_cast<TGLEntryStub>(&Unresolved88),
    reinterpret_cast<TGLEntryStub>(&Unresolved251),
    reinterpret_cast<TGLEntryStub>(&Unresolved252),
    reinterpret_cast<TGLEntryStub>(&Unresolved68),
    reinterpret_cast<TGLEntryStub>(&Unresolved48),
    reinterpret_cast<TGLEntryStub>(&Unresolved60),
    reinterpret_cast<TGLEntryStub>(&Unresolved253),
    reinterpret_cast<TGLEntryStub>(&Unresolved254),
    reinterpret_cast<TGLEntryStub>(&Unresolved254),
    reinterpret_cast<TGLEntryStub>(&Unresolved254),
    reinterpret_cast<TGLEntryStub>(&Unresolved254),
    reinterpret_cast<TGLEntryStub>(&Unresolved255),
    reinterpret_cast<TGLEntryStub>(&Unresolved255),
    reinterpret_cast<TGLEntryStub>(&Unresolved255),
    reinterpret_cast<TGLEntryStub>(&Unresolved255),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved257),
    reinterpret_cast<TGLEntryStub>(&Unresolved258),
    reinterpret_cast<TGLEntryStub>(&Unresolved259),
    reinterpret_cast<TGLEntryStub>(&Unresolved260),
    reinterpret_cast<TGLEntryStub>(&Unresolved206),
    reinterpret_cast<TGLEntryStub>(&Unresolved261),
    reinterpret_cast<TGLEntryStub>(&Unresolved262),
    reinterpret_cast<TGLEntryStub>(&Unresolved263),
    reinterpret_cast<TGLEntryStub>(&Unresolved264),
    reinterpret_cast<TGLEntryStub>(&Unresolved205),
    reinterpret_cast<TGLEntryStub>(&Unresolved261),
    reinterpret_cast<TGLEntryStub>(&Unresolved206),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved264),
    reinterpret_cast<TGLEntryStub>(&Unresolved264),
    reinterpret_cast<TGLEntryStub>(&Unresolved265),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved256),
    reinterpret_cast<TGLEntryStub>(&Unresolved266),
    reinterpret_cast<TGLEntryStub>(&Unresolved87),
    reinterpret_cast<TGLEntryStub>(&Unresolved267),
    reinterpret_cast<TGLEntryStub>(&Unresolved268),
    reinterpret_cast<TGLEntryStub>(&Unresolved269),
    reinterpret_cast<TGLEntryStub>(&Unresolved269),
    reinterpret_cast<TGLEntryStub>(&Unresolved269),
    reinterpret_cast<TGLEntryStub>(&Unresolved269),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved270),
    reinterpret_cast<TGLEntryStub>(&Unresolved271),
    reinterpret_cast<TGLEntryStub>(&Unresolved272),
    reinterpret_cast<TGLEntryStub>(&Unresolved273),
    reinterpret_cast<TGLEntryStub>(&Unresolved94),
    reinterpret_cast<TGLEntryStub>(&Unresolved274),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved276),
    reinterpret_cast<TGLEntryStub>(&Unresolved206),
    reinterpret_cast<TGLEntryStub>(&Unresolved143),
    reinterpret_cast<TGLEntryStub>(&Unresolved277),
    reinterpret_cast<TGLEntryStub>(&Unresolved278),
    reinterpret_cast<TGLEntryStub>(&Unresolved279),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved280),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved15),
    reinterpret_cast<TGLEntryStub>(&Unresolved192),
    reinterpret_cast<TGLEntryStub>(&Unresolved193),
    reinterpret_cast<TGLEntryStub>(&Unresolved194),
    reinterpret_cast<TGLEntryStub>(&Unresolved281),
    reinterpret_cast<TGLEntryStub>(&Unresolved282),
    reinterpret_cast<TGLEntryStub>(&Unresolved282),
    reinterpret_cast<TGLEntryStub>(&Unresolved282),
    reinterpret_cast<TGLEntryStub>(&Unresolved282),
    reinterpret_cast<TGLEntryStub>(&Unresolved283),
    reinterpret_cast<TGLEntryStub>(&Unresolved284),
    reinterpret_cast<TGLEntryStub>(&Unresolved285),
    reinterpret_cast<TGLEntryStub>(&Unresolved286),
    reinterpret_cast<TGLEntryStub>(&Unresolved287),
    reinterpret_cast<TGLEntryStub>(&Unresolved287),
    reinterpret_cast<TGLEntryStub>(&Unresolved287),
    reinterpret_cast<TGLEntryStub>(&Unresolved287),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved288),
    reinterpret_cast<TGLEntryStub>(&Unresolved264),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved289),
    reinterpret_cast<TGLEntryStub>(&Unresolved54),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved290),
    reinterpret_cast<TGLEntryStub>(&Unresolved291),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved292),
    reinterpret_cast<TGLEntryStub>(&Unresolved293),
    reinterpret_cast<TGLEntryStub>(&Unresolved294),
    reinterpret_cast<TGLEntryStub>(&Unresolved294),
    reinterpret_cast<TGLEntryStub>(&Unresolved295),
    reinterpret_cast<TGLEntryStub>(&Unresolved296),
    reinterpret_cast<TGLEntryStub>(&Unresolved297),
    reinterpret_cast<TGLEntryStub>(&Unresolved298),
    reinterpret_cast<TGLEntryStub>(&Unresolved299),
    reinterpret_cast<TGLEntryStub>(&Unresolved300),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved7),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved198),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved301),
    reinterpret_cast<TGLEntryStub>(&Unresolved302),
    reinterpret_cast<TGLEntryStub>(&Unresolved303),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved273),
    reinterpret_cast<TGLEntryStub>(&Unresolved304),
    reinterpret_cast<TGLEntryStub>(&Unresolved305),
    reinterpret_cast<TGLEntryStub>(&Unresolved272),
    reinterpret_cast<TGLEntryStub>(&Unresolved272),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved306),
    reinterpret_cast<TGLEntryStub>(&Unresolved307),
    reinterpret_cast<TGLEntryStub>(&Unresolved308),
    reinterpret_cast<TGLEntryStub>(&Unresolved309),
    reinterpret_cast<TGLEntryStub>(&Unresolved310),
    reinterpret_cast<TGLEntryStub>(&Unresolved311),
    reinterpret_cast<TGLEntryStub>(&Unresolved312),
    reinterpret_cast<TGLEntryStub>(&Unresolved313),
    reinterpret_cast<TGLEntryStub>(&Unresolved314),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved21),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved22),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved315),
    reinterpret_cast<TGLEntryStub>(&Unresolved316),
    reinterpret_cast<TGLEntryStub>(&Unresolved317),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved318),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved91),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved319),
    reinterpret_cast<TGLEntryStub>(&Unresolved316),
    reinterpret_cast<TGLEntryStub>(&Unresolved320),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved321),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved322),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved323),
    reinterpret_cast<TGLEntryStub>(&Unresolved316),
    reinterpret_cast<TGLEntryStub>(&Unresolved324),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved325),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved92),
    reinterpret_cast<TGLEntryStub>(&Unresolved76),
    reinterpret_cast<TGLEntryStub>(&Unresolved326),
    reinterpret_cast<TGLEntryStub>(&Unresolved316),
    reinterpret_cast<TGLEntryStub>(&Unresolved327),
    reinterpret_cast<TGLEntryStub>(&Unresolved328),
    reinterpret_cast<TGLEntryStub>(&Unresolved329),
    reinterpret_cast<TGLEntryStub>(&Unresolved330),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved331),
    reinterpret_cast<TGLEntryStub>(&Unresolved332),
    reinterpret_cast<TGLEntryStub>(&Unresolved333),
    reinterpret_cast<TGLEntryStub>(&Unresolved334),
    reinterpret_cast<TGLEntryStub>(&Unresolved331),
    reinterpret_cast<TGLEntryStub>(&Unresolved332),
    reinterpret_cast<TGLEntryStub>(&Unresolved333),
    reinterpret_cast<TGLEntryStub>(&Unresolved334),
    reinterpret_cast<TGLEntryStub>(&Unresolved335),
    reinterpret_cast<TGLEntryStub>(&Unresolved336),
    reinterpret_cast<TGLEntryStub>(&Unresolved335),
    reinterpret_cast<TGLEntryStub>(&Unresolved336),
    reinterpret_cast<TGLEntryStub>(&Unresolved337),
    reinterpret_cast<TGLEntryStub>(&Unresolved338),
    reinterpret_cast<TGLEntryStub>(&Unresolved336),
    reinterpret_cast<TGLEntryStub>(&Unresolved339),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
    reinterpret_cast<TGLEntryStub>(&Unresolved340),
    reinterpret_cast<TGLEntryStub>(&Unresolved341),
    reinterpret_cast<TGLEntryStub>(&Unresolved342),
    reinterpret_cast<TGLEntryStub>(&Unresolved343),
    reinterpret_cast<TGLEntryStub>(&Unresolved344),
    reinterpret_cast<TGLEntryStub>(&Unresolved345),
    reinterpret_cast<TGLEntryStub>(&Unresolved346),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved347),
    reinterpret_cast<TGLEntryStub>(&Unresolved347),
    reinterpret_cast<TGLEntryStub>(&Unresolved348),
    reinterpret_cast<TGLEntryStub>(&Unresolved3),
    reinterpret_cast<TGLEntryStub>(&Unresolved81),
    reinterpret_cast<TGLEntryStub>(&Unresolved113),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved329),
    reinterpret_cast<TGLEntryStub>(&Unresolved349),
    reinterpret_cast<TGLEntryStub>(&Unresolved350),
    reinterpret_cast<TGLEntryStub>(&Unresolved351),
    reinterpret_cast<TGLEntryStub>(&Unresolved349),
    reinterpret_cast<TGLEntryStub>(&Unresolved352),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved188),
    reinterpret_cast<TGLEntryStub>(&Unresolved198),
    reinterpret_cast<TGLEntryStub>(&Unresolved353),
    reinterpret_cast<TGLEntryStub>(&Unresolved354),
    reinterpret_cast<TGLEntryStub>(&Unresolved355),
    reinterpret_cast<TGLEntryStub>(&Unresolved337),
    reinterpret_cast<TGLEntryStub>(&Unresolved338),
    reinterpret_cast<TGLEntryStub>(&Unresolved356),
    reinterpret_cast<TGLEntryStub>(&Unresolved357),
    reinterpret_cast<TGLEntryStub>(&Unresolved358),
    reinterpret_cast<TGLEntryStub>(&Unresolved359),
    reinterpret_cast<TGLEntryStub>(&Unresolved360),
    reinterpret_cast<TGLEntryStub>(&Unresolved361),
    reinterpret_cast<TGLEntryStub>(&Unresolved362),
    reinterpret_cast<TGLEntryStub>(&Unresolved363),
    reinterpret_cast<TGLEntryStub>(&Unresolved363),
    reinterpret_cast<TGLEntryStub>(&Unresolved363),
    reinterpret_cast<TGLEntryStub>(&Unresolved364),
    reinterpret_cast<TGLEntryStub>(&Unresolved365),
    reinterpret_cast<TGLEntryStub>(&Unresolved11),
    reinterpret_cast<TGLEntryStub>(&Unresolved11),
    reinterpret_cast<TGLEntryStub>(&Unresolved366),
    reinterpret_cast<TGLEntryStub>(&Unresolved367),
    reinterpret_cast<TGLEntryStub>(&Unresolved368),
    reinterpret_cast<TGLEntryStub>(&Unresolved369),
    reinterpret_cast<TGLEntryStub>(&Unresolved370),
    reinterpret_cast<TGLEntryStub>(&Unresolved371),
    reinterpret_cast<TGLEntryStub>(&Unresolved372),
    reinterpret_cast<TGLEntryStub>(&Unresolved373),
    reinterpret_cast<TGLEntryStub>(&Unresolved374),
    reinterpret_cast<TGLEntryStub>(&Unresolved375),
    reinterpret_cast<TGLEntryStub>(&Unresolved376),
    reinterpret_cast<TGLEntryStub>(&Unresolved377),
    reinterpret_cast<TGLEntryStub>(&Unresolved378),
    reinterpret_cast<TGLEntryStub>(&Unresolved379),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved380),
    reinterpret_cast<TGLEntryStub>(&Unresolved381),
    reinterpret_cast<TGLEntryStub>(&Unresolved382),
    reinterpret_cast<TGLEntryStub>(&Unresolved383),
    reinterpret_cast<TGLEntryStub>(&Unresolved384),
    reinterpret_cast<TGLEntryStub>(&Unresolved144),
    reinterpret_cast<TGLEntryStub>(&Unresolved385),
    reinterpret_cast<TGLEntryStub>(&Unresolved386),
    reinterpret_cast<TGLEntryStub>(&Unresolved387),
    reinterpret_cast<TGLEntryStub>(&Unresolved388),
    reinterpret_cast<TGLEntryStub>(&Unresolved389),
    reinterpret_cast<TGLEntryStub>(&Unresolved390),
    reinterpret_cast<TGLEntryStub>(&Unresolved391),
    reinterpret_cast<TGLEntryStub>(&Unresolved386),
    reinterpret_cast<TGLEntryStub>(&Unresolved387),
    reinterpret_cast<TGLEntryStub>(&Unresolved388),
    reinterpret_cast<TGLEntryStub>(&Unresolved389),
    reinterpret_cast<TGLEntryStub>(&Unresolved392),
    reinterpret_cast<TGLEntryStub>(&Unresolved299),
    reinterpret_cast<TGLEntryStub>(&Unresolved393),
    reinterpret_cast<TGLEntryStub>(&Unresolved392),
    reinterpret_cast<TGLEntryStub>(&Unresolved299),
    reinterpret_cast<TGLEntryStub>(&Unresolved388),
    reinterpret_cast<TGLEntryStub>(&Unresolved389),
    reinterpret_cast<TGLEntryStub>(&Unresolved386),
    reinterpret_cast<TGLEntryStub>(&Unresolved387),
    reinterpret_cast<TGLEntryStub>(&Unresolved394),
    reinterpret_cast<TGLEntryStub>(&Unresolved395),
    reinterpret_cast<TGLEntryStub>(&Unresolved396),
    reinterpret_cast<TGLEntryStub>(&Unresolved397),
    reinterpret_cast<TGLEntryStub>(&Unresolved398),
    reinterpret_cast<TGLEntryStub>(&Unresolved399),
    reinterpret_cast<TGLEntryStub>(&Unresolved400),
    reinterpret_cast<TGLEntryStub>(&Unresolved401),
    reinterpret_cast<TGLEntryStub>(&Unresolved402),
    reinterpret_cast<TGLEntryStub>(&Unresolved392),
    reinterpret_cast<TGLEntryStub>(&Unresolved299),
    reinterpret_cast<TGLEntryStub>(&Unresolved403),
    reinterpret_cast<TGLEntryStub>(&Unresolved404),
    reinterpret_cast<TGLEntryStub>(&Unresolved405),
    reinterpret_cast<TGLEntryStub>(&Unresolved406),
    reinterpret_cast<TGLEntryStub>(&Unresolved407),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved336),
    reinterpret_cast<TGLEntryStub>(&Unresolved335),
    reinterpret_cast<TGLEntryStub>(&Unresolved408),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved211),
    reinterpret_cast<TGLEntryStub>(&Unresolved210),
    reinterpret_cast<TGLEntryStub>(&Unresolved209),
    reinterpret_cast<TGLEntryStub>(&Unresolved409),
    reinterpret_cast<TGLEntryStub>(&Unresolved410),
    reinterpret_cast<TGLEntryStub>(&Unresolved411),
    reinterpret_cast<TGLEntryStub>(&Unresolved412),
    reinterpret_cast<TGLEntryStub>(&Unresolved413),
    reinterpret_cast<TGLEntryStub>(&Unresolved414),
    reinterpret_cast<TGLEntryStub>(&Unresolved415),
    reinterpret_cast<TGLEntryStub>(&Unresolved416),
    reinterpret_cast<TGLEntryStub>(&Unresolved417),
    reinterpret_cast<TGLEntryStub>(&Unresolved418),
    reinterpret_cast<TGLEntryStub>(&Unresolved419),
    reinterpret_cast<TGLEntryStub>(&Unresolved420),
    reinterpret_cast<TGLEntryStub>(&Unresolved421),
    reinterpret_cast<TGLEntryStub>(&Unresolved422),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved75),
    reinterpret_cast<TGLEntryStub>(&Unresolved74),
    reinterpret_cast<TGLEntryStub>(&Unresolved423),
    reinterpret_cast<TGLEntryStub>(&Unresolved424),
    reinterpret_cast<TGLEntryStub>(&Unresolved425),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved190),
    reinterpret_cast<TGLEntryStub>(&Unresolved426),
    reinterpret_cast<TGLEntryStub>(&Unresolved427),
    reinterpret_cast<TGLEntryStub>(&Unresolved298),
    reinterpret_cast<TGLEntryStub>(&Unresolved369),
    reinterpret_cast<TGLEntryStub>(&Unresolved428),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved429),
    reinterpret_cast<TGLEntryStub>(&Unresolved389),
    reinterpret_cast<TGLEntryStub>(&Unresolved430),
    reinterpret_cast<TGLEntryStub>(&Unresolved299),
    reinterpret_cast<TGLEntryStub>(&Unresolved431),
    reinterpret_cast<TGLEntryStub>(&Unresolved156),
    reinterpret_cast<TGLEntryStub>(&Unresolved432),
    reinterpret_cast<TGLEntryStub>(&Unresolved433),
    reinterpret_cast<TGLEntryStub>(&Unresolved434),
    reinterpret_cast<TGLEntryStub>(&Unresolved435),
    reinterpret_cast<TGLEntryStub>(&Unresolved435),
    reinterpret_cast<TGLEntryStub>(&Unresolved435),
    reinterpret_cast<TGLEntryStub>(&Unresolved435),
    reinterpret_cast<TGLEntryStub>(&Unresolved436),
    reinterpret_cast<TGLEntryStub>(&Unresolved437),
    reinterpret_cast<TGLEntryStub>(&Unresolved438),
    reinterpret_cast<TGLEntryStub>(&Unresolved439),
    reinterpret_cast<TGLEntryStub>(&Unresolved440),
    reinterpret_cast<TGLEntryStub>(&Unresolved441),
    reinterpret_cast<TGLEntryStub>(&Unresolved442),
    reinterpret_cast<TGLEntryStub>(&Unresolved443),
    reinterpret_cast<TGLEntryStub>(&Unresolved444),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved0),
    reinterpret_cast<TGLEntryStub>(&Unresolved336),
    reinterpret_cast<TGLEntryStub>(&Unresolved335),
    reinterpret_cast<TGLEntryStub>(&Unresolved408),
    reinterpret_cast<TGLEntryStub>(&Unresolved445),
    reinterpret_cast<TGLEntryStub>(&Unresolved446),
    reinterpret_cast<TGLEntryStub>(&Unresolved447),
    reinterpret_cast<TGLEntryStub>(&Unresolved448),
    reinterpret_cast<TGLEntryStub>(&Unresolved449),
    reinterpret_cast<TGLEntryStub>(&Unresolved450),
    reinterpret_cast<TGLEntryStub>(&Unresolved451),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved452),
    reinterpret_cast<TGLEntryStub>(&Unresolved453),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved454),
    reinterpret_cast<TGLEntryStub>(&Unresolved455),
    reinterpret_cast<TGLEntryStub>(&Unresolved456),
    reinterpret_cast<TGLEntryStub>(&Unresolved456),
    reinterpret_cast<TGLEntryStub>(&Unresolved457),
    reinterpret_cast<TGLEntryStub>(&Unresolved427),
    reinterpret_cast<TGLEntryStub>(&Unresolved275),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved2),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved458),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved459),
    reinterpret_cast<TGLEntryStub>(&Unresolved460),
    reinterpret_cast<TGLEntryStub>(&Unresolved461),
    reinterpret_cast<TGLEntryStub>(&Unresolved462),
    reinterpret_cast<TGLEntryStub>(&Unresolved463),
    reinterpret_cast<TGLEntryStub>(&Unresolved144),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved115),
    reinterpret_cast<TGLEntryStub>(&Unresolved464),
    reinterpret_cast<TGLEntryStub>(&Unresolved465),
    reinterpret_cast<TGLEntryStub>(&Unresolved466),
    reinterpret_cast<TGLEntryStub>(&Unresolved467),
    reinterpret_cast<TGLEntryStub>(&Unresolved468),
    reinterpret_cast<TGLEntryStub>(&Unresolved469),
    reinterpret_cast<TGLEntryStub>(&Unresolved18),
    reinterpret_cast<TGLEntryStub>(&Unresolved469),
    reinterpret_cast<TGLEntryStub>(&Unresolved470),
    reinterpret_cast<TGLEntryStub>(&Unresolved471),
    reinterpret_cast<TGLEntryStub>(&Unresolved472),
    reinterpret_cast<TGLEntryStub>(&Unresolved473),
    reinterpret_cast<TGLEntryStub>(&Unresolved474),
    reinterpret_cast<TGLEntryStub>(&Unresolved40),
    reinterpret_cast<TGLEntryStub>(&Unresolved39),
    reinterpret_cast<TGLEntryStub>(&Unresolved102),
    reinterpret_cast<TGLEntryStub>(&Unresolved475),
    reinterpret_cast<TGLEntryStub>(&Unresolved476),
    reinterpret_cast<TGLEntryStub>(&Unresolved477),
    reinterpret_cast<TGLEntryStub>(&Unresolved478),
    reinterpret_cast<TGLEntryStub>(&Unresolved479),
    reinterpret_cast<TGLEntryStub>(&Unresolved480),
    reinterpret_cast<TGLEntryStub>(&Unresolved481),
    reinterpret_cast<TGLEntryStub>(&Unresolved482),
    reinterpret_cast<TGLEntryStub>(&Unresolved195),
    reinterpret_cast<TGLEntryStub>(&Unresolved483),
    reinterpret_cast<TGLEntryStub>(&Unresolved484),
    reinterpret_cast<TGLEntryStub>(&Unresolved349),
    reinterpret_cast<TGLEntryStub>(&Unresolved329),
    reinterpret_cast<TGLEntryStub>(&Unresolved351),
    reinterpret_cast<TGLEntryStub>(&Unresolved350),
    reinterpret_cast<TGLEntryStub>(&Unresolved485),
    reinterpret_cast<TGLEntryStub>(&Unresolved19),
    reinterpret_cast<TGLEntryStub>(&Unresolved67),
    reinterpret_cast<TGLEntryStub>(&Unresolved463),
    reinterpret_cast<TGLEntryStub>(&Unresolved156),
    reinterpret_cast<TGLEntryStub>(&Unresolved486),
    reinterpret_cast<TGLEntryStub>(&Unresolved487),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved37),
    reinterpret_cast<TGLEntryStub>(&Unresolved488),
    reinterpret_cast<TGLEntryStub>(&Unresolved488),
    reinterpret_cast<TGLEntryStub>(&Unresolved189),
    reinterpret_cast<TGLEntryStub>(&Unresolved188),
    reinterpret_cast<TGLEntryStub>(&Unresolved489),
    reinterpret_cast<TGLEntryStub>(&Unresolved490),
    reinterpret_cast<TGLEntryStub>(&Unresolved490),
    reinterpret_cast<TGLEntryStub>(&Unresolved491),
    reinterpret_cast<TGLEntryStub>(&Unresolved492),
    reinterpret_cast<TGLEntryStub>(&Unresolved493),
    reinterpret_cast<TGLEntryStub>(&Unresolved494),
    reinterpret_cast<TGLEntryStub>(&Unresolved495),
    reinterpret_cast<TGLEntryStub>(&Unresolved496),
    reinterpret_cast<TGLEntryStub>(&Unresolved497),
    reinterpret_cast<TGLEntryStub>(&Unresolved387),
    reinterpret_cast<TGLEntryStub>(&Unresolved498),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved32),
    reinterpret_cast<TGLEntryStub>(&Unresolved31),
    reinterpret_cast<TGLEntryStub>(&Unresolved1),
};

const uint16_t GLProviders[1584] = {
    1, 191, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 1, 197, 1, 1, 101, 197, 1, 166, 1, 146, 1, 146,
    1, 146, 1, 146, 1, 1, 1, 191, 1, 191, 1, 191, 1, 197, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 191, 1, 191, 1, 1, 1, 1, 1, 4,
    39, 137, 4, 39, 141, 2, 150, 2, 2, 175, 2, 146, 4, 139, 4, 159,
    4, 159, 4, 48, 4, 48, 4, 216, 4, 216, 6, 138, 6, 22, 129, 6,
    6, 6, 145, 145, 5, 92, 5, 92, 5, 92, 5, 92, 5, 92, 5, 92,
    5, 92, 5, 92, 5, 92, 5, 92, 5, 92, 8, 41, 8, 41, 8, 9,
    88, 196, 227, 196, 227, 8, 9, 88, 196, 227, 227, 8, 196, 227, 8, 196,
    8, 196, 227, 8, 196, 227, 9, 64, 177, 8, 8, 8, 8, 8, 8, 90,
    8, 90, 8, 90, 8, 90, 228, 228, 9, 88, 9, 88, 9, 88, 9, 88,
    9, 88, 9, 88, 9, 88, 9, 18, 136, 136, 136, 9, 217, 10, 24, 10,
    24, 10, 24, 10, 24, 9, 26, 149, 9, 26, 149, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 6, 93, 94, 6, 93, 94, 6, 93, 94, 6,
    93, 94, 6, 93, 94, 6, 93, 94, 6, 93, 94, 6, 93, 94, 231, 6,
    93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 6, 93,
    94, 231, 6, 93, 94, 231, 6, 93, 94, 231, 6, 93, 94, 6, 93, 94,
    6, 93, 94, 6, 93, 94, 6, 93, 94, 6, 93, 94, 231, 6, 93, 94,
    231, 6, 93, 94, 231, 6, 93, 94, 231, 8, 158, 8, 158, 8, 158, 8,
    158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8,
    158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8,
    158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8, 158, 8,
    158, 11, 15, 11, 15, 8, 16, 8, 8, 8, 9, 88, 8, 8, 8, 11,
    40, 8, 187, 8, 187, 8, 187, 8, 187, 187, 187, 12, 62, 12, 62, 230,
    230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 219, 219, 219, 219, 219,
    219, 219, 219, 219, 219, 219, 219, 219, 219, 102, 102, 113, 113, 113, 113, 113,
    113, 114, 114, 12, 25, 12, 25, 123, 123, 123, 123, 123, 123, 199, 199, 199,
    199, 199, 199, 60, 60, 6, 60, 6, 60, 6, 6, 60, 6, 60, 6, 60,
    6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60,
    6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60,
    6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 60, 60, 60, 60,
    6, 60, 6, 60, 6, 60, 6, 60, 6, 60, 6, 94, 6, 94, 6, 94,
    6, 6, 6, 60, 6, 231, 60, 6, 6, 6, 6, 6, 29, 93, 231, 7,
    7, 7, 7, 7, 7, 12, 35, 12, 35, 12, 35, 12, 35, 12, 35, 12,
    35, 12, 35, 12, 35, 12, 35, 12, 35, 12, 35, 12, 35, 12, 35, 12,
    35, 12, 35, 12, 35, 12, 35, 12, 35, 12, 55, 12, 55, 12, 55, 12,
    55, 12, 55, 227, 227, 227, 13, 98, 13, 98, 13, 99, 13, 99, 13, 99,
    13, 99, 13, 99, 13, 99, 13, 99, 13, 99, 13, 99, 13, 99, 199, 13,
    99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99,
    199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199,
    13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13,
    99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99,
    199, 13, 99, 199, 13, 99, 199, 13, 99, 103, 103, 117, 8, 32, 154, 8,
    32, 154, 8, 32, 154, 8, 32, 154, 8, 32, 154, 8, 32, 153, 8, 32,
    154, 8, 32, 154, 8, 32, 154, 8, 32, 154, 8, 32, 154, 8, 32, 154,
    10, 34, 212, 8, 32, 154, 8, 32, 154, 8, 32, 154, 8, 32, 34, 176,
    212, 34, 212, 8, 32, 154, 8, 32, 154, 8, 32, 152, 8, 32, 154, 111,
    111, 199, 5, 45, 5, 45, 5, 45, 5, 45, 5, 45, 5, 45, 5, 45,
    5, 45, 11, 84, 11, 84, 195, 11, 84, 195, 14, 115, 115, 115, 115, 115,
    115, 3, 44, 3, 44, 3, 43, 3, 66, 3, 66, 3, 66, 3, 66, 3,
    66, 3, 66, 3, 66, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3,
    44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3,
    44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3,
    44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3, 44, 3,
    44, 3, 44, 3, 44, 10, 10, 13, 13, 98, 99, 34, 156, 29, 93, 29,
    93, 231, 29, 93, 231, 29, 93, 231, 29, 93, 29, 93, 29, 93, 29, 93,
    29, 93, 29, 93, 29, 93, 29, 93, 29, 93, 29, 93, 29, 93, 29, 93,
    10, 77, 10, 77, 10, 77, 10, 77, 10, 50, 10, 61, 10, 61, 10, 61,
    10, 61, 10, 61, 10, 61, 10, 61, 12, 23, 12, 23, 12, 23, 12, 23,
    12, 51, 11, 52, 11, 52, 11, 52, 11, 52, 11, 52, 11, 52, 11, 52,
    11, 52, 11, 52, 11, 52, 11, 52, 11, 52, 11, 52, 11, 52, 104, 207,
    119, 199, 121, 121, 199, 199, 122, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 148, 199, 148, 199, 148, 199, 148, 199,
    148, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    247, 199, 247, 199, 247, 199, 247, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 13, 99, 199, 13, 99, 199, 13, 99,
    199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199, 13, 99, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 13, 199, 13, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199,
    199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 199, 248, 249, 250,
    250, 101, 251, 101, 251, 101, 251, 101, 101, 101, 101, 101, 101, 101, 251, 125,
    247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247,
    247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247,
    247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247, 247,
};

const TGLCandidate GLCandidates[1361] = {
    {"glBindTexture", 0, 0, 1},
    {"glBindTextureEXT", 2, 1, 1},
    {"glCullFace", 0, 2, 1},
    {"glFrontFace", 0, 3, 1},
    {"glHint", 0, 4, 1},
    {"glLineWidth", 0, 5, 1},
    {"glPointSize", 0, 6, 1},
    {"glPolygonMode", 0, 7, 1},
    {"glScissor", 0, 8, 1},
    {"glTexParameterf", 0, 9, 1},
    {"glTexParameterfv", 0, 10, 1},
    {"glTexParameteri", 0, 11, 1},
    {"glTexParameteriv", 0, 12, 1},
    {"glTexImage1D", 0, 13, 1},
    {"glTexImage2D", 0, 14, 1},
    {"glDrawBuffer", 0, 15, 1},
    {"glClear", 0, 16, 1},
    {"glClearColor", 0, 17, 1},
    {"glClearStencil", 0, 18, 1},
    {"glClearDepth", 0, 19, 1},
    {"glStencilMask", 0, 20, 1},
    {"glColorMask", 0, 21, 1},
    {"glDepthMask", 0, 22, 1},
    {"glDisable", 0, 23, 1},
    {"glEnable", 0, 24, 1},
    {"glFinish", 0, 25, 1},
    {"glFlush", 0, 26, 1},
    {"glBlendFunc", 0, 27, 1},
    {"glLogicOp", 0, 28, 1},
    {"glStencilFunc", 0, 29, 1},
    {"glStencilOp", 0, 30, 1},
    {"glDepthFunc", 0, 31, 1},
    {"glPixelStoref", 0, 32, 1},
    {"glPixelStorei", 0, 33, 1},
    {"glReadBuffer", 0, 34, 1},
    {"glReadPixels", 0, 35, 1},
    {"glGetBooleanv", 0, 36, 1},
    {"glGetDoublev", 0, 37, 1},
    {"glGetError", 0, 38, 1},
    {"glGetFloatv", 0, 39, 1},
    {"glGetIntegerv", 0, 40, 1},
    {"glGetString", 0, 41, 1},
    {"glGetTexImage", 0, 42, 1},
    {"glGetTexParameterfv", 0, 43, 1},
    {"glGetTexParameteriv", 0, 44, 1},
    {"glGetTexLevelParameterfv", 0, 45, 1},
    {"glGetTexLevelParameteriv", 0, 46, 1},
    {"glIsEnabled", 0, 47, 1},
    {"glDepthRange", 0, 48, 1},
    {"glViewport", 0, 49, 1},
    {"glNewList", 0, 50, 1},
    {"glEndList", 0, 51, 1},
    {"glCallList", 0, 52, 1},
    {"glCallLists", 0, 53, 1},
    {"glDeleteLists", 0, 54, 1},
    {"glGenLists", 0, 55, 1},
    {"glListBase", 0, 56, 1},
    {"glBegin", 0, 57, 1},
    {"glBitmap", 0, 58, 1},
    {"glColor3b", 0, 59, 1},
    {"glColor3bv", 0, 60, 1},
    {"glColor3d", 0, 61, 1},
    {"glColor3dv", 0, 62, 1},
    {"glColor3f", 0, 63, 1},
    {"glColor3fv", 0, 64, 1},
    {"glColor3i", 0, 65, 1},
    {"glColor3iv", 0, 66, 1},
    {"glColor3s", 0, 67, 1},
    {"glColor3sv", 0, 68, 1},
    {"glColor3ub", 0, 69, 1},
    {"glColor3ubv", 0, 70, 1},
    {"glColor3ui", 0, 71, 1},
    {"glColor3uiv", 0, 72, 1},
    {"glColor3us", 0, 73, 1},
    {"glColor3usv", 0, 74, 1},
    {"glColor4b", 0, 75, 1},
    {"glColor4bv", 0, 76, 1},
    {"glColor4d", 0, 77, 1},
    {"glColor4dv", 0, 78, 1},
    {"glColor4f", 0, 79, 1},
    {"glColor4fv", 0, 80, 1},
    {"glColor4i", 0, 81, 1},
    {"glColor4iv", 0, 82, 1},
    {"glColor4s", 0, 83, 1},
    {"glColor4sv", 0, 84, 1},
    {"glColor4ub", 0, 85, 1},
    {"glColor4ubv", 0, 86, 1},
    {"glColor4ui", 0, 87, 1},
    {"glColor4uiv", 0, 88, 1},
    {"glColor4us", 0, 89, 1},
    {"glColor4usv", 0, 90, 1},
    {"glEdgeFlag", 0, 91, 1},
    {"glEdgeFlagv", 0, 92, 1},
    {"glEnd", 0, 93, 1},
    {"glIndexd", 0, 94, 1},
    {"glIndexdv", 0, 95, 1},
    {"glIndexf", 0, 96, 1},
    {"glIndexfv", 0, 97, 1},
    {"glIndexi", 0, 98, 1},
    {"glIndexiv", 0, 99, 1},
    {"glIndexs", 0, 100, 1},
    {"glIndexsv", 0, 101, 1},
    {"glNormal3b", 0, 102, 1},
    {"glNormal3bv", 0, 103, 1},
    {"glNormal3d", 0, 104, 1},
    {"glNormal3dv", 0, 105, 1},
    {"glNormal3f", 0, 106, 1},
    {"glNormal3fv", 0, 107, 1},
    {"glNormal3i", 0, 108, 1},
    {"glNormal3iv", 0, 109, 1},
    {"glNormal3s", 0, 110, 1},
    {"glNormal3sv", 0, 111, 1},
    {"glRasterPos2d", 0, 112, 1},
    {"glRasterPos2dv", 0, 113, 1},
    {"glRasterPos2f", 0, 114, 1},
    {"glRasterPos2fv", 0, 115, 1},
    {"glRasterPos2i", 0, 116, 1},
    {"glRasterPos2iv", 0, 117, 1},
    {"glRasterPos2s", 0, 118, 1},
    {"glRasterPos2sv", 0, 119, 1},
    {"glRasterPos3d", 0, 120, 1},
    {"glRasterPos3dv", 0, 121, 1},
    {"glRasterPos3f", 0, 122, 1},
    {"glRasterPos3fv", 0, 123, 1},
    {"glRasterPos3i", 0, 124, 1},
    {"glRasterPos3iv", 0, 125, 1},
    {"glRasterPos3s", 0, 126, 1},
    {"glRasterPos3sv", 0, 127, 1},
    {"glRasterPos4d", 0, 128, 1},
    {"glRasterPos4dv", 0, 129, 1},
    {"glRasterPos4f", 0, 130, 1},
    {"glRasterPos4fv", 0, 131, 1},
    {"glRasterPos4i", 0, 132, 1},
    {"glRasterPos4iv", 0, 133, 1},
    {"glRasterPos4s", 0, 134, 1},
    {"glRasterPos4sv", 0, 135, 1},
    {"glRectd", 0, 136, 1},
    {"glRectdv", 0, 137, 1},
    {"glRectf", 0, 138, 1},
    {"glRectfv", 0, 139, 1},
    {"glRecti", 0, 140, 1},
    {"glRectiv", 0, 141, 1},
    {"glRects", 0, 142, 1},
    {"glRectsv", 0, 143, 1},
    {"glTexCoord1d", 0, 144, 1},
    {"glTexCoord1dv", 0, 145, 1},
    {"glTexCoord1f", 0, 146, 1},
    {"glTexCoord1fv", 0, 147, 1},
    {"glTexCoord1i", 0, 148, 1},
    {"glTexCoord1iv", 0, 149, 1},
    {"glTexCoord1s", 0, 150, 1},
    {"glTexCoord1sv", 0, 151, 1},
    {"glTexCoord2d", 0, 152, 1},
    {"glTexCoord2dv", 0, 153, 1},
    {"glTexCoord2f", 0, 154, 1},
    {"glTexCoord2fv", 0, 155, 1},
    {"glTexCoord2i", 0, 156, 1},
    {"glTexCoord2iv", 0, 157, 1},
    {"glTexCoord2s", 0, 158, 1},
    {"glTexCoord2sv", 0, 159, 1},
    {"glTexCoord3d", 0, 160, 1},
    {"glTexCoord3dv", 0, 161, 1},
    {"glTexCoord3f", 0, 162, 1},
    {"glTexCoord3fv", 0, 163, 1},
    {"glTexCoord3i", 0, 164, 1},
    {"glTexCoord3iv", 0, 165, 1},
    {"glTexCoord3s", 0, 166, 1},
    {"glTexCoord3sv", 0, 167, 1},
    {"glTexCoord4d", 0, 168, 1},
    {"glTexCoord4dv", 0, 169, 1},
    {"glTexCoord4f", 0, 170, 1},
    {"glTexCoord4fv", 0, 171, 1},
    {"glTexCoord4i", 0, 172, 1},
    {"glTexCoord4iv", 0, 173, 1},
    {"glTexCoord4s", 0, 174, 1},
    {"glTexCoord4sv", 0, 175, 1},
    {"glVertex2d", 0, 176, 1},
    {"glVertex2dv", 0, 177, 1},
    {"glVertex2f", 0, 178, 1},
    {"glVertex2fv", 0, 179, 1},
    {"glVertex2i", 0, 180, 1},
    {"glVertex2iv", 0, 181, 1},
    {"glVertex2s", 0, 182, 1},
    {"glVertex2sv", 0, 183, 1},
    {"glVertex3d", 0, 184, 1},
    {"glVertex3dv", 0, 185, 1},
    {"glVertex3f", 0, 186, 1},
    {"glVertex3fv", 0, 187, 1},
    {"glVertex3i", 0, 188, 1},
    {"glVertex3iv", 0, 189, 1},
    {"glVertex3s", 0, 190, 1},
    {"glVertex3sv", 0, 191, 1},
    {"glVertex4d", 0, 192, 1},
    {"glVertex4dv", 0, 193, 1},
    {"glVertex4f", 0, 194, 1},
    {"glVertex4fv", 0, 195, 1},
    {"glVertex4i", 0, 196, 1},
    {"glVertex4iv", 0, 197, 1},
    {"glVertex4s", 0, 198, 1},
    {"glVertex4sv", 0, 199, 1},
    {"glClipPlane", 0, 200, 1},
    {"glColorMaterial", 0, 201, 1},
    {"glFogf", 0, 202, 1},
    {"glFogfv", 0, 203, 1},
    {"glFogi", 0, 204, 1},
    {"glFogiv", 0, 205, 1},
    {"glLightf", 0, 206, 1},
    {"glLightfv", 0, 207, 1},
    {"glLighti", 0, 208, 1},
    {"glLightiv", 0, 209, 1},
    {"glLightModelf", 0, 210, 1},
    {"glLightModelfv", 0, 211, 1},
    {"glLightModeli", 0, 212, 1},
    {"glLightModeliv", 0, 213, 1},
    {"glLineStipple", 0, 214, 1},
    {"glMaterialf", 0, 215, 1},
    {"glMaterialfv", 0, 216, 1},
    {"glMateriali", 0, 217, 1},
    {"glMaterialiv", 0, 218, 1},
    {"glPolygonStipple", 0, 219, 1},
    {"glShadeModel", 0, 220, 1},
    {"glTexEnvf", 0, 221, 1},
    {"glTexEnvfv", 0, 222, 1},
    {"glTexEnvi", 0, 223, 1},
    {"glTexEnviv", 0, 224, 1},
    {"glTexGend", 0, 225, 1},
    {"glTexGendv", 0, 226, 1},
    {"glTexGenf", 0, 227, 1},
    {"glTexGenfv", 0, 228, 1},
    {"glTexGeni", 0, 229, 1},
    {"glTexGeniv", 0, 230, 1},
    {"glFeedbackBuffer", 0, 231, 1},
    {"glSelectBuffer", 0, 232, 1},
    {"glRenderMode", 0, 233, 1},
    {"glInitNames", 0, 234, 1},
    {"glLoadName", 0, 235, 1},
    {"glPassThrough", 0, 236, 1},
    {"glPopName", 0, 237, 1},
    {"glPushName", 0, 238, 1},
    {"glClearAccum", 0, 239, 1},
    {"glClearIndex", 0, 240, 1},
    {"glIndexMask", 0, 241, 1},
    {"glAccum", 0, 242, 1},
    {"glPopAttrib", 0, 243, 1},
    {"glPushAttrib", 0, 244, 1},
    {"glMap1d", 0, 245, 1},
    {"glMap1f", 0, 246, 1},
    {"glMap2d", 0, 247, 1},
    {"glMap2f", 0, 248, 1},
    {"glMapGrid1d", 0, 249, 1},
    {"glMapGrid1f", 0, 250, 1},
    {"glMapGrid2d", 0, 251, 1},
    {"glMapGrid2f", 0, 252, 1},
    {"glEvalCoord1d", 0, 253, 1},
    {"glEvalCoord1dv", 0, 254, 1},
    {"glEvalCoord1f", 0, 255, 1},
    {"glEvalCoord1fv", 0, 256, 1},
    {"glEvalCoord2d", 0, 257, 1},
    {"glEvalCoord2dv", 0, 258, 1},
    {"glEvalCoord2f", 0, 259, 1},
    {"glEvalCoord2fv", 0, 260, 1},
    {"glEvalMesh1", 0, 261, 1},
    {"glEvalPoint1", 0, 262, 1},
    {"glEvalMesh2", 0, 263, 1},
    {"glEvalPoint2", 0, 264, 1},
    {"glAlphaFunc", 0, 265, 1},
    {"glPixelZoom", 0, 266, 1},
    {"glPixelTransferf", 0, 267, 1},
    {"glPixelTransferi", 0, 268, 1},
    {"glPixelMapfv", 0, 269, 1},
    {"glPixelMapuiv", 0, 270, 1},
    {"glPixelMapusv", 0, 271, 1},
    {"glCopyPixels", 0, 272, 1},
    {"glDrawPixels", 0, 273, 1},
    {"glGetClipPlane", 0, 274, 1},
    {"glGetLightfv", 0, 275, 1},
    {"glGetLightiv", 0, 276, 1},
    {"glGetMapdv", 0, 277, 1},
    {"glGetMapfv", 0, 278, 1},
    {"glGetMapiv", 0, 279, 1},
    {"glGetMaterialfv", 0, 280, 1},
    {"glGetMaterialiv", 0, 281, 1},
    {"glGetPixelMapfv", 0, 282, 1},
    {"glGetPixelMapuiv", 0, 283, 1},
    {"glGetPixelMapusv", 0, 284, 1},
    {"glGetPolygonStipple", 0, 285, 1},
    {"glGetTexEnvfv", 0, 286, 1},
    {"glGetTexEnviv", 0, 287, 1},
    {"glGetTexGendv", 0, 288, 1},
    {"glGetTexGenfv", 0, 289, 1},
    {"glGetTexGeniv", 0, 290, 1},
    {"glIsList", 0, 291, 1},
    {"glFrustum", 0, 292, 1},
    {"glLoadIdentity", 0, 293, 1},
    {"glLoadMatrixf", 0, 294, 1},
    {"glLoadMatrixd", 0, 295, 1},
    {"glMatrixMode", 0, 296, 1},
    {"glMultMatrixf", 0, 297, 1},
    {"glMultMatrixd", 0, 298, 1},
    {"glOrtho", 0, 299, 1},
    {"glPopMatrix", 0, 300, 1},
    {"glPushMatrix", 0, 301, 1},
    {"glRotated", 0, 302, 1},
    {"glRotatef", 0, 303, 1},
    {"glScaled", 0, 304, 1},
    {"glScalef", 0, 305, 1},
    {"glTranslated", 0, 306, 1},
    {"glTranslatef", 0, 307, 1},
    {"glDrawArrays", 0, 308, 1},
    {"glDrawArraysEXT", 2, 309, 1},
    {"glDrawElements", 0, 310, 1},
    {"glGetPointerv", 0, 311, 2},
    {"glGetPointervEXT", 2, 313, 1},
    {"glPolygonOffset", 0, 314, 1},
    {"glPolygonOffsetEXT", 2, 315, 1},
    {"glCopyTexImage1D", 0, 316, 1},
    {"glCopyTexImage1DEXT", 2, 317, 1},
    {"glCopyTexImage2D", 0, 318, 1},
    {"glCopyTexImage2DEXT", 2, 319, 1},
    {"glCopyTexSubImage1D", 0, 320, 1},
    {"glCopyTexSubImage1DEXT", 2, 321, 1},
    {"glCopyTexSubImage2D", 0, 322, 1},
    {"glCopyTexSubImage2DEXT", 2, 323, 1},
    {"glTexSubImage1D", 0, 324, 1},
    {"glTexSubImage2D", 0, 325, 1},
    {"glDeleteTextures", 0, 326, 1},
    {"glDeleteTexturesEXT", 2, 327, 1},
    {"glGenTextures", 0, 328, 1},
    {"glGenTexturesEXT", 2, 329, 1},
    {"glIsTexture", 0, 330, 1},
    {"glIsTextureEXT", 2, 331, 1},
    {"glArrayElement", 0, 332, 1},
    {"glArrayElementEXT", 2, 333, 1},
    {"glColorPointer", 0, 334, 1},
    {"glDisableClientState", 0, 335, 1},
    {"glEdgeFlagPointer", 0, 336, 1},
    {"glEnableClientState", 0, 337, 1},
    {"glIndexPointer", 0, 338, 1},
    {"glInterleavedArrays", 0, 339, 1},
    {"glNormalPointer", 0, 340, 1},
    {"glTexCoordPointer", 0, 341, 1},
    {"glAreTexturesResident", 0, 342, 1},
    {"glAreTexturesResidentEXT", 2, 343, 1},
    {"glPrioritizeTextures", 0, 344, 1},
    {"glPrioritizeTexturesEXT", 2, 345, 1},
    {"glIndexub", 0, 346, 1},
    {"glIndexubv", 0, 347, 1},
    {"glPopClientAttrib", 0, 348, 1},
    {"glPushClientAttrib", 0, 349, 1},
    {"glVertexPointer", 0, 350, 1},
    {"glBlendColor", 0, 351, 2},
    {"glBlendColorEXT", 2, 353, 1},
    {"glBlendEquation", 0, 354, 2},
    {"glBlendEquationEXT", 2, 356, 1},
    {"glDrawRangeElements", 0, 357, 1},
    {"glDrawRangeElementsEXT", 2, 358, 1},
    {"glTexImage3D", 0, 359, 1},
    {"glTexSubImage3D", 0, 360, 1},
    {"glTexSubImage3DEXT", 2, 361, 1},
    {"glCopyTexSubImage3D", 0, 362, 1},
    {"glCopyTexSubImage3DEXT", 2, 363, 1},
    {"glBlendFuncSeparate", 0, 364, 1},
    {"glBlendFuncSeparateEXT", 2, 365, 1},
    {"glMultiDrawArrays", 0, 366, 1},
    {"glMultiDrawArraysEXT", 2, 367, 1},
    {"glMultiDrawElements", 0, 368, 1},
    {"glMultiDrawElementsEXT", 2, 369, 1},
    {"glPointParameterf", 0, 370, 1},
    {"glPointParameterfARB", 1, 371, 1},
    {"glPointParameterfv", 0, 372, 1},
    {"glPointParameterfvARB", 1, 373, 1},
    {"glPointParameteri", 0, 374, 1},
    {"glPointParameteriNV", 3, 375, 1},
    {"glPointParameteriv", 0, 376, 1},
    {"glPointParameterivNV", 3, 377, 1},
    {"glBlendEquationSeparate", 0, 378, 1},
    {"glBlendEquationSeparateEXT", 2, 379, 1},
    {"glDrawBuffers", 0, 380, 1},
    {"glDrawBuffersARB", 1, 381, 1},
    {"glDrawBuffersATI", 4, 382, 1},
    {"glStencilOpSeparate", 0, 383, 1},
    {"glStencilFuncSeparate", 0, 384, 1},
    {"glStencilMaskSeparate", 0, 385, 1},
    {"glLockArraysEXT", 2, 386, 1},
    {"glUnlockArraysEXT", 2, 387, 1},
    {"glBindBuffer", 0, 388, 1},
    {"glBindBufferARB", 1, 389, 1},
    {"glDeleteBuffers", 0, 390, 1},
    {"glDeleteBuffersARB", 1, 391, 1},
    {"glGenBuffers", 0, 392, 1},
    {"glGenBuffersARB", 1, 393, 1},
    {"glIsBuffer", 0, 394, 1},
    {"glIsBufferARB", 1, 395, 1},
    {"glBufferData", 0, 396, 1},
    {"glBufferDataARB", 1, 397, 1},
    {"glBufferSubData", 0, 398, 1},
    {"glBufferSubDataARB", 1, 399, 1},
    {"glGetBufferSubData", 0, 400, 1},
    {"glGetBufferSubDataARB", 1, 401, 1},
    {"glMapBuffer", 0, 402, 1},
    {"glMapBufferARB", 1, 403, 1},
    {"glUnmapBuffer", 0, 404, 1},
    {"glUnmapBufferARB", 1, 405, 1},
    {"glGetBufferParameteriv", 0, 406, 1},
    {"glGetBufferParameterivARB", 1, 407, 1},
    {"glGetBufferPointerv", 0, 408, 1},
    {"glGetBufferPointervARB", 1, 409, 1},
    {"glMapBufferRange", 0, 410, 2},
    {"glFlushMappedBufferRange", 0, 412, 2},
    {"glBindBufferRange", 0, 414, 3},
    {"glBindBufferRangeEXT", 2, 417, 1},
    {"glBindBufferRangeNV", 3, 418, 1},
    {"glBindBufferOffsetEXT", 2, 419, 1},
    {"glBindBufferOffsetNV", 3, 420, 1},
    {"glBindBufferBase", 0, 421, 3},
    {"glBindBufferBaseEXT", 2, 424, 1},
    {"glBindBufferBaseNV", 3, 425, 1},
    {"glTransformFeedbackAttribsNV", 3, 426, 1},
    {"glTransformFeedbackVaryings", 0, 427, 1},
    {"glTransformFeedbackVaryingsEXT", 2, 428, 1},
    {"glTransformFeedbackVaryingsNV", 0, 429, 1},
    {"glGetTransformFeedbackVarying", 0, 430, 1},
    {"glGetTransformFeedbackVaryingEXT", 2, 431, 1},
    {"glBeginTransformFeedback", 0, 432, 1},
    {"glBeginTransformFeedbackEXT", 2, 433, 1},
    {"glBeginTransformFeedbackNV", 3, 434, 1},
    {"glEndTransformFeedback", 0, 435, 1},
    {"glEndTransformFeedbackEXT", 2, 436, 1},
    {"glEndTransformFeedbackNV", 3, 437, 1},
    {"glTexBuffer", 0, 438, 1},
    {"glTexBufferARB", 1, 439, 1},
    {"glTexBufferEXT", 2, 440, 1},
    {"glClearBufferiv", 0, 441, 1},
    {"glClearBufferuiv", 0, 442, 1},
    {"glClearBufferfv", 0, 443, 1},
    {"glClearBufferfi", 0, 444, 1},
    {"glGetStringi", 0, 445, 1},
    {"glBindVertexArray", 0, 446, 2},
    {"glDeleteVertexArrays", 0, 448, 2},
    {"glGenVertexArrays", 0, 450, 2},
    {"glIsVertexArray", 0, 452, 2},
    {"glFlushVertexArrayRangeNV", 0, 454, 1},
    {"glVertexArrayRangeNV", 0, 455, 1},
    {"glGetUniformIndices", 0, 456, 2},
    {"glGetActiveUniformsiv", 0, 458, 2},
    {"glGetActiveUniformName", 0, 460, 2},
    {"glGetUniformBlockIndex", 0, 462, 2},
    {"glGetActiveUniformBlockiv", 0, 464, 2},
    {"glGetActiveUniformBlockName", 0, 466, 2},
    {"glUniformBlockBinding", 0, 468, 2},
    {"glCopyBufferSubData", 0, 470, 2},
    {"glUniformBufferEXT", 2, 472, 1},
    {"glGetUniformBufferSizeEXT", 2, 473, 1},
    {"glGetUniformOffsetEXT", 2, 474, 1},
    {"glPrimitiveRestartIndex", 0, 475, 1},
    {"glPrimitiveRestartIndexNV", 3, 476, 1},
    {"glDrawElementsBaseVertex", 0, 477, 2},
    {"glDrawRangeElementsBaseVertex", 0, 479, 2},
    {"glDrawElementsInstancedBaseVertex", 0, 481, 2},
    {"glMultiDrawElementsBaseVertex", 0, 483, 2},
    {"glDrawArraysInstanced", 0, 485, 1},
    {"glDrawArraysInstancedARB", 1, 486, 1},
    {"glDrawArraysInstancedEXT", 2, 487, 1},
    {"glDrawElementsInstanced", 0, 488, 1},
    {"glDrawElementsInstancedARB", 1, 489, 1},
    {"glDrawElementsInstancedEXT", 2, 490, 1},
    {"glVertexAttrib1d", 0, 491, 1},
    {"glVertexAttrib1dARB", 1, 492, 2},
    {"glVertexAttrib1dNV", 3, 494, 1},
    {"glVertexAttrib1dv", 0, 495, 1},
    {"glVertexAttrib1dvARB", 1, 496, 2},
    {"glVertexAttrib1dvNV", 3, 498, 1},
    {"glVertexAttrib1f", 0, 499, 1},
    {"glVertexAttrib1fARB", 1, 500, 2},
    {"glVertexAttrib1fNV", 3, 502, 1},
    {"glVertexAttrib1fv", 0, 503, 1},
    {"glVertexAttrib1fvARB", 1, 504, 2},
    {"glVertexAttrib1fvNV", 3, 506, 1},
    {"glVertexAttrib1s", 0, 507, 1},
    {"glVertexAttrib1sARB", 1, 508, 2},
    {"glVertexAttrib1sNV", 3, 510, 1},
    {"glVertexAttrib1sv", 0, 511, 1},
    {"glVertexAttrib1svARB", 1, 512, 2},
    {"glVertexAttrib1svNV", 3, 514, 1},
    {"glVertexAttrib2d", 0, 515, 1},
    {"glVertexAttrib2dARB", 1, 516, 2},
    {"glVertexAttrib2dNV", 3, 518, 1},
    {"glVertexAttrib2dv", 0, 519, 1},
    {"glVertexAttrib2dvARB", 1, 520, 2},
    {"glVertexAttrib2dvNV", 3, 522, 1},
    {"glVertexAttrib2f", 0, 523, 1},
    {"glVertexAttrib2fARB", 1, 524, 2},
    {"glVertexAttrib2fNV", 3, 526, 1},
    {"glVertexAttrib2fv", 0, 527, 1},
    {"glVertexAttrib2fvARB", 1, 528, 2},
    {"glVertexAttrib2fvNV", 3, 530, 1},
    {"glVertexAttrib2s", 0, 531, 1},
    {"glVertexAttrib2sARB", 1, 532, 2},
    {"glVertexAttrib2sNV", 3, 534, 1},
    {"glVertexAttrib2sv", 0, 535, 1},
    {"glVertexAttrib2svARB", 1, 536, 2},
    {"glVertexAttrib2svNV", 3, 538, 1},
    {"glVertexAttrib3d", 0, 539, 1},
    {"glVertexAttrib3dARB", 1, 540, 2},
    {"glVertexAttrib3dNV", 3, 542, 1},
    {"glVertexAttrib3dv", 0, 543, 1},
    {"glVertexAttrib3dvARB", 1, 544, 2},
    {"glVertexAttrib3dvNV", 3, 546, 1},
    {"glVertexAttrib3f", 0, 547, 1},
    {"glVertexAttrib3fARB", 1, 548, 2},
    {"glVertexAttrib3fNV", 3, 550, 1},
    {"glVertexAttrib3fv", 0, 551, 1},
    {"glVertexAttrib3fvARB", 1, 552, 2},
    {"glVertexAttrib3fvNV", 3, 554, 1},
    {"glVertexAttrib3s", 0, 555, 1},
    {"glVertexAttrib3sARB", 1, 556, 2},
    {"glVertexAttrib3sNV", 3, 558, 1},
    {"glVertexAttrib3sv", 0, 559, 1},
    {"glVertexAttrib3svARB", 1, 560, 2},
    {"glVertexAttrib3svNV", 3, 562, 1},
    {"glVertexAttrib4Nbv", 0, 563, 1},
    {"glVertexAttrib4NbvARB", 1, 564, 2},
    {"glVertexAttrib4Niv", 0, 566, 1},
    {"glVertexAttrib4NivARB", 1, 567, 2},
    {"glVertexAttrib4Nsv", 0, 569, 1},
    {"glVertexAttrib4NsvARB", 1, 570, 2},
    {"glVertexAttrib4Nub", 0, 572, 1},
    {"glVertexAttrib4NubARB", 1, 573, 2},
    {"glVertexAttrib4Nubv", 0, 575, 1},
    {"glVertexAttrib4NubvARB", 1, 576, 2},
    {"glVertexAttrib4Nuiv", 0, 578, 1},
    {"glVertexAttrib4NuivARB", 1, 579, 2},
    {"glVertexAttrib4Nusv", 0, 581, 1},
    {"glVertexAttrib4NusvARB", 1, 582, 2},
    {"glVertexAttrib4bv", 0, 584, 1},
    {"glVertexAttrib4bvARB", 1, 585, 2},
    {"glVertexAttrib4d", 0, 587, 1},
    {"glVertexAttrib4dARB", 1, 588, 2},
    {"glVertexAttrib4dNV", 3, 590, 1},
    {"glVertexAttrib4dv", 0, 591, 1},
    {"glVertexAttrib4dvARB", 1, 592, 2},
    {"glVertexAttrib4dvNV", 3, 594, 1},
    {"glVertexAttrib4f", 0, 595, 1},
    {"glVertexAttrib4fARB", 1, 596, 2},
    {"glVertexAttrib4fNV", 3, 598, 1},
    {"glVertexAttrib4fv", 0, 599, 1},
    {"glVertexAttrib4fvARB", 1, 600, 2},
    {"glVertexAttrib4fvNV", 3, 602, 1},
    {"glVertexAttrib4iv", 0, 603, 1},
    {"glVertexAttrib4ivARB", 1, 604, 2},
    {"glVertexAttrib4s", 0, 606, 1},
    {"glVertexAttrib4sARB", 1, 607, 2},
    {"glVertexAttrib4sNV", 3, 609, 1},
    {"glVertexAttrib4sv", 0, 610, 1},
    {"glVertexAttrib4svARB", 1, 611, 2},
    {"glVertexAttrib4svNV", 3, 613, 1},
    {"glVertexAttrib4ubv", 0, 614, 1},
    {"glVertexAttrib4ubvARB", 1, 615, 2},
    {"glVertexAttrib4ubvNV", 3, 617, 1},
    {"glVertexAttrib4uiv", 0, 618, 1},
    {"glVertexAttrib4uivARB", 1, 619, 2},
    {"glVertexAttrib4usv", 0, 621, 1},
    {"glVertexAttrib4usvARB", 1, 622, 2},
    {"glVertexAttribPointer", 0, 624, 1},
    {"glVertexAttribPointerARB", 1, 625, 2},
    {"glEnableVertexAttribArray", 0, 627, 1},
    {"glEnableVertexAttribArrayARB", 1, 628, 2},
    {"glDisableVertexAttribArray", 0, 630, 1},
    {"glDisableVertexAttribArrayARB", 1, 631, 2},
    {"glGetVertexAttribdv", 0, 633, 1},
    {"glGetVertexAttribdvARB", 1, 634, 2},
    {"glGetVertexAttribdvNV", 3, 636, 1},
    {"glGetVertexAttribfv", 0, 637, 1},
    {"glGetVertexAttribfvARB", 1, 638, 2},
    {"glGetVertexAttribfvNV", 3, 640, 1},
    {"glGetVertexAttribiv", 0, 641, 1},
    {"glGetVertexAttribivARB", 1, 642, 2},
    {"glGetVertexAttribivNV", 3, 644, 1},
    {"glGetVertexAttribPointerv", 0, 645, 1},
    {"glGetVertexAttribPointervARB", 1, 646, 2},
    {"glGetVertexAttribPointervNV", 3, 648, 1},
    {"glVertexAttribI1i", 0, 649, 1},
    {"glVertexAttribI1iEXT", 2, 650, 1},
    {"glVertexAttribI2i", 0, 651, 1},
    {"glVertexAttribI2iEXT", 2, 652, 1},
    {"glVertexAttribI3i", 0, 653, 1},
    {"glVertexAttribI3iEXT", 2, 654, 1},
    {"glVertexAttribI4i", 0, 655, 1},
    {"glVertexAttribI4iEXT", 2, 656, 1},
    {"glVertexAttribI1ui", 0, 657, 1},
    {"glVertexAttribI1uiEXT", 2, 658, 1},
    {"glVertexAttribI2ui", 0, 659, 1},
    {"glVertexAttribI2uiEXT", 2, 660, 1},
    {"glVertexAttribI3ui", 0, 661, 1},
    {"glVertexAttribI3uiEXT", 2, 662, 1},
    {"glVertexAttribI4ui", 0, 663, 1},
    {"glVertexAttribI4uiEXT", 2, 664, 1},
    {"glVertexAttribI4iv", 0, 665, 1},
    {"glVertexAttribI4ivEXT", 2, 666, 1},
    {"glVertexAttribI4uiv", 0, 667, 1},
    {"glVertexAttribI4uivEXT", 2, 668, 1},
    {"glVertexAttribI4bv", 0, 669, 1},
    {"glVertexAttribI4bvEXT", 2, 670, 1},
    {"glVertexAttribI4sv", 0, 671, 1},
    {"glVertexAttribI4svEXT", 2, 672, 1},
    {"glVertexAttribI4ubv", 0, 673, 1},
    {"glVertexAttribI4ubvEXT", 2, 674, 1},
    {"glVertexAttribI4usv", 0, 675, 1},
    {"glVertexAttribI4usvEXT", 2, 676, 1},
    {"glVertexAttribIPointer", 0, 677, 1},
    {"glVertexAttribIPointerEXT", 2, 678, 1},
    {"glGetVertexAttribIiv", 0, 679, 1},
    {"glGetVertexAttribIivEXT", 2, 680, 1},
    {"glGetVertexAttribIuiv", 0, 681, 1},
    {"glGetVertexAttribIuivEXT", 2, 682, 1},
    {"glUniform1ui", 0, 683, 1},
    {"glUniform1uiEXT", 2, 684, 1},
    {"glUniform2ui", 0, 685, 1},
    {"glUniform2uiEXT", 2, 686, 1},
    {"glUniform3ui", 0, 687, 1},
    {"glUniform3uiEXT", 2, 688, 1},
    {"glUniform4ui", 0, 689, 1},
    {"glUniform4uiEXT", 2, 690, 1},
    {"glUniform1uiv", 0, 691, 1},
    {"glUniform1uivEXT", 2, 692, 1},
    {"glUniform2uiv", 0, 693, 1},
    {"glUniform2uivEXT", 2, 694, 1},
    {"glUniform3uiv", 0, 695, 1},
    {"glUniform3uivEXT", 2, 696, 1},
    {"glUniform4uiv", 0, 697, 1},
    {"glUniform4uivEXT", 2, 698, 1},
    {"glGetUniformuiv", 0, 699, 1},
    {"glGetUniformuivEXT", 2, 700, 1},
    {"glBindFragDataLocation", 0, 701, 1},
    {"glBindFragDataLocationEXT", 2, 702, 1},
    {"glGetFragDataLocation", 0, 703, 1},
    {"glGetFragDataLocationEXT", 2, 704, 1},
    {"glBindFragDataLocationIndexed", 0, 705, 2},
    {"glGetFragDataIndex", 0, 707, 2},
    {"glClampColor", 0, 709, 1},
    {"glClampColorARB", 1, 710, 1},
    {"glColorMaski", 0, 711, 1},
    {"glGetBooleani_v", 0, 712, 1},
    {"glGetIntegeri_v", 0, 713, 3},
    {"glEnablei", 0, 716, 1},
    {"glDisablei", 0, 717, 1},
    {"glIsEnabledi", 0, 718, 1},
    {"glVertexAttribDivisor", 0, 719, 1},
    {"glVertexAttribDivisorARB", 1, 720, 1},
    {"glTexParameterIiv", 0, 721, 1},
    {"glTexParameterIivEXT", 2, 722, 1},
    {"glTexParameterIuiv", 0, 723, 1},
    {"glTexParameterIuivEXT", 2, 724, 1},
    {"glGetTexParameterIiv", 0, 725, 1},
    {"glGetTexParameterIivEXT", 2, 726, 1},
    {"glGetTexParameterIuiv", 0, 727, 1},
    {"glGetTexParameterIuivEXT", 2, 728, 1},
    {"glClearColorIiEXT", 2, 729, 1},
    {"glClearColorIuiEXT", 2, 730, 1},
    {"glPatchParameteri", 0, 731, 2},
    {"glPatchParameterfv", 0, 733, 2},
    {"glBufferAddressRangeNV", 0, 735, 1},
    {"glVertexFormatNV", 0, 736, 1},
    {"glNormalFormatNV", 0, 737, 1},
    {"glColorFormatNV", 0, 738, 1},
    {"glIndexFormatNV", 0, 739, 1},
    {"glTexCoordFormatNV", 0, 740, 1},
    {"glEdgeFlagFormatNV", 0, 741, 1},
    {"glSecondaryColorFormatNV", 0, 742, 1},
    {"glFogCoordFormatNV", 0, 743, 1},
    {"glVertexAttribFormatNV", 0, 744, 1},
    {"glVertexAttribIFormatNV", 0, 745, 1},
    {"glGetIntegerui64i_vNV", 0, 746, 1},
    {"glMakeBufferResidentNV", 0, 747, 1},
    {"glMakeBufferNonResidentNV", 0, 748, 1},
    {"glIsBufferResidentNV", 0, 749, 1},
    {"glMakeNamedBufferResidentNV", 0, 750, 1},
    {"glMakeNamedBufferNonResidentNV", 0, 751, 1},
    {"glIsNamedBufferResidentNV", 0, 752, 1},
    {"glGetBufferParameterui64vNV", 0, 753, 1},
    {"glGetNamedBufferParameterui64vNV", 0, 754, 1},
    {"glGetIntegerui64vNV", 0, 755, 1},
    {"glUniformui64NV", 0, 756, 1},
    {"glUniformui64vNV", 0, 757, 1},
    {"glGetUniformui64vNV", 0, 758, 1},
    {"glProgramUniformui64NV", 0, 759, 1},
    {"glProgramUniformui64vNV", 0, 760, 1},
    {"glClearBufferData", 0, 761, 1},
    {"glClearBufferSubData", 0, 762, 1},
    {"glInvalidateTexSubImage", 0, 763, 1},
    {"glInvalidateTexImage", 0, 764, 1},
    {"glInvalidateBufferSubData", 0, 765, 1},
    {"glInvalidateBufferData", 0, 766, 1},
    {"glInvalidateFramebuffer", 0, 767, 1},
    {"glInvalidateSubFramebuffer", 0, 768, 1},
    {"glMultiDrawArraysIndirect", 0, 769, 1},
    {"glMultiDrawElementsIndirect", 0, 770, 1},
    {"glDrawArraysIndirect", 0, 771, 2},
    {"glDrawElementsIndirect", 0, 773, 2},
    {"glBindVertexBuffer", 0, 775, 1},
    {"glVertexAttribFormat", 0, 776, 1},
    {"glVertexAttribIFormat", 0, 777, 1},
    {"glVertexAttribLFormat", 0, 778, 1},
    {"glVertexAttribBinding", 0, 779, 1},
    {"glVertexBindingDivisor", 0, 780, 1},
    {"glVertexArrayBindVertexBufferEXT", 2, 781, 1},
    {"glVertexArrayVertexAttribFormatEXT", 2, 782, 1},
    {"glVertexArrayVertexAttribIFormatEXT", 2, 783, 1},
    {"glVertexArrayVertexAttribLFormatEXT", 2, 784, 1},
    {"glVertexArrayVertexAttribBindingEXT", 2, 785, 1},
    {"glVertexArrayVertexBindingDivisorEXT", 2, 786, 1},
    {"glDeleteObjectARB", 1, 787, 1},
    {"glGetHandleARB", 1, 788, 1},
    {"glDetachShader", 0, 789, 1},
    {"glDetachObjectARB", 1, 790, 1},
    {"glCreateShader", 0, 791, 1},
    {"glCreateShaderObjectARB", 1, 792, 1},
    {"glShaderSource", 0, 793, 1},
    {"glCompileShader", 0, 794, 1},
    {"glCompileShaderARB", 1, 795, 1},
    {"glCreateProgram", 0, 796, 1},
    {"glCreateProgramObjectARB", 1, 797, 1},
    {"glAttachShader", 0, 798, 1},
    {"glAttachObjectARB", 1, 799, 1},
    {"glLinkProgram", 0, 800, 1},
    {"glLinkProgramARB", 1, 801, 1},
    {"glUseProgram", 0, 802, 1},
    {"glUseProgramObjectARB", 1, 803, 1},
    {"glValidateProgram", 0, 804, 1},
    {"glValidateProgramARB", 1, 805, 1},
    {"glUniform1f", 0, 806, 1},
    {"glUniform1fARB", 1, 807, 1},
    {"glUniform2f", 0, 808, 1},
    {"glUniform2fARB", 1, 809, 1},
    {"glUniform3f", 0, 810, 1},
    {"glUniform3fARB", 1, 811, 1},
    {"glUniform4f", 0, 812, 1},
    {"glUniform4fARB", 1, 813, 1},
    {"glUniform1i", 0, 814, 1},
    {"glUniform1iARB", 1, 815, 1},
    {"glUniform2i", 0, 816, 1},
    {"glUniform2iARB", 1, 817, 1},
    {"glUniform3i", 0, 818, 1},
    {"glUniform3iARB", 1, 819, 1},
    {"glUniform4i", 0, 820, 1},
    {"glUniform4iARB", 1, 821, 1},
    {"glUniform1fv", 0, 822, 1},
    {"glUniform1fvARB", 1, 823, 1},
    {"glUniform2fv", 0, 824, 1},
    {"glUniform2fvARB", 1, 825, 1},
    {"glUniform3fv", 0, 826, 1},
    {"glUniform3fvARB", 1, 827, 1},
    {"glUniform4fv", 0, 828, 1},
    {"glUniform4fvARB", 1, 829, 1},
    {"glUniform1iv", 0, 830, 1},
    {"glUniform1ivARB", 1, 831, 1},
    {"glUniform2iv", 0, 832, 1},
    {"glUniform2ivARB", 1, 833, 1},
    {"glUniform3iv", 0, 834, 1},
    {"glUniform3ivARB", 1, 835, 1},
    {"glUniform4iv", 0, 836, 1},
    {"glUniform4ivARB", 1, 837, 1},
    {"glUniformMatrix2fv", 0, 838, 1},
    {"glUniformMatrix2fvARB", 1, 839, 1},
    {"glUniformMatrix3fv", 0, 840, 1},
    {"glUniformMatrix3fvARB", 1, 841, 1},
    {"glUniformMatrix4fv", 0, 842, 1},
    {"glUniformMatrix4fvARB", 1, 843, 1},
    {"glGetObjectParameterfvARB", 1, 844, 1},
    {"glGetObjectParameterivARB", 1, 845, 1},
    {"glGetInfoLogARB", 1, 846, 1},
    {"glGetAttachedObjectsARB", 1, 847, 1},
    {"glGetUniformLocation", 0, 848, 1},
    {"glGetUniformLocationARB", 1, 849, 1},
    {"glGetActiveUniform", 0, 850, 1},
    {"glGetActiveUniformARB", 1, 851, 1},
    {"glGetUniformfv", 0, 852, 1},
    {"glGetUniformfvARB", 1, 853, 1},
    {"glGetUniformiv", 0, 854, 1},
    {"glGetUniformivARB", 1, 855, 1},
    {"glGetShaderSource", 0, 856, 1},
    {"glGetShaderSourceARB", 1, 857, 1},
    {"glBindAttribLocation", 0, 858, 1},
    {"glBindAttribLocationARB", 1, 859, 1},
    {"glGetActiveAttrib", 0, 860, 1},
    {"glGetActiveAttribARB", 1, 861, 1},
    {"glGetAttribLocation", 0, 862, 1},
    {"glGetAttribLocationARB", 1, 863, 1},
    {"glDeleteShader", 0, 864, 1},
    {"glDeleteProgram", 0, 865, 1},
    {"glGetShaderiv", 0, 866, 1},
    {"glGetObjectParameterivARB", 1, 867, 1},
    {"glGetProgramiv", 0, 868, 1},
    {"glGetProgramivNV", 3, 869, 1},
    {"glGetObjectParameterivARB", 1, 870, 1},
    {"glGetShaderInfoLog", 0, 871, 1},
    {"glGetProgramInfoLog", 0, 872, 1},
    {"glGetAttachedShaders", 0, 873, 1},
    {"glIsShader", 0, 874, 1},
    {"glIsProgram", 0, 875, 1},
    {"glIsProgramARB", 1, 876, 2},
    {"glIsProgramNV", 3, 878, 1},
    {"glUniformMatrix2x3fv", 0, 879, 1},
    {"glUniformMatrix3x2fv", 0, 880, 1},
    {"glUniformMatrix2x4fv", 0, 881, 1},
    {"glUniformMatrix4x2fv", 0, 882, 1},
    {"glUniformMatrix3x4fv", 0, 883, 1},
    {"glUniformMatrix4x3fv", 0, 884, 1},
    {"glUniform1d", 0, 885, 2},
    {"glUniform2d", 0, 887, 2},
    {"glUniform3d", 0, 889, 2},
    {"glUniform4d", 0, 891, 2},
    {"glUniform1dv", 0, 893, 2},
    {"glUniform2dv", 0, 895, 2},
    {"glUniform3dv", 0, 897, 2},
    {"glUniform4dv", 0, 899, 2},
    {"glUniformMatrix2dv", 0, 901, 2},
    {"glUniformMatrix3dv", 0, 903, 2},
    {"glUniformMatrix4dv", 0, 905, 2},
    {"glUniformMatrix2x3dv", 0, 907, 2},
    {"glUniformMatrix3x2dv", 0, 909, 2},
    {"glUniformMatrix2x4dv", 0, 911, 2},
    {"glUniformMatrix4x2dv", 0, 913, 2},
    {"glUniformMatrix3x4dv", 0, 915, 2},
    {"glUniformMatrix4x3dv", 0, 917, 2},
    {"glGetUniformdv", 0, 919, 2},
    {"glGetSubroutineUniformLocation", 0, 921, 2},
    {"glGetSubroutineIndex", 0, 923, 2},
    {"glUniformSubroutinesuiv", 0, 925, 2},
    {"glGetUniformSubroutineuiv", 0, 927, 2},
    {"glGetProgramStageiv", 0, 929, 2},
    {"glActiveVaryingNV", 3, 931, 1},
    {"glGetVaryingLocationNV", 3, 932, 1},
    {"glGetActiveVaryingNV", 3, 933, 1},
    {"glProgramBinary", 0, 934, 2},
    {"glGetProgramBinary", 0, 936, 2},
    {"glUseProgramStages", 0, 938, 2},
    {"glActiveShaderProgram", 0, 940, 2},
    {"glCreateShaderProgramv", 0, 942, 2},
    {"glBindProgramPipeline", 0, 944, 2},
    {"glDeleteProgramPipelines", 0, 946, 2},
    {"glGenProgramPipelines", 0, 948, 2},
    {"glIsProgramPipeline", 0, 950, 2},
    {"glGetProgramPipelineiv", 0, 952, 2},
    {"glValidateProgramPipeline", 0, 954, 2},
    {"glProgramUniform1i", 0, 956, 2},
    {"glProgramUniform1iEXT", 2, 958, 1},
    {"glProgramUniform2i", 0, 959, 2},
    {"glProgramUniform2iEXT", 2, 961, 1},
    {"glProgramUniform3i", 0, 962, 2},
    {"glProgramUniform3iEXT", 2, 964, 1},
    {"glProgramUniform4i", 0, 965, 2},
    {"glProgramUniform4iEXT", 2, 967, 1},
    {"glProgramUniform1iv", 0, 968, 2},
    {"glProgramUniform1ivEXT", 2, 970, 1},
    {"glProgramUniform2iv", 0, 971, 2},
    {"glProgramUniform2ivEXT", 2, 973, 1},
    {"glProgramUniform3iv", 0, 974, 2},
    {"glProgramUniform3ivEXT", 2, 976, 1},
    {"glProgramUniform4iv", 0, 977, 2},
    {"glProgramUniform4ivEXT", 2, 979, 1},
    {"glProgramUniform1f", 0, 980, 2},
    {"glProgramUniform1fEXT", 2, 982, 1},
    {"glProgramUniform2f", 0, 983, 2},
    {"glProgramUniform2fEXT", 2, 985, 1},
    {"glProgramUniform3f", 0, 986, 2},
    {"glProgramUniform3fEXT", 2, 988, 1},
    {"glProgramUniform4f", 0, 989, 2},
    {"glProgramUniform4fEXT", 2, 991, 1},
    {"glProgramUniform1fv", 0, 992, 2},
    {"glProgramUniform1fvEXT", 2, 994, 1},
    {"glProgramUniform2fv", 0, 995, 2},
    {"glProgramUniform2fvEXT", 2, 997, 1},
    {"glProgramUniform3fv", 0, 998, 2},
    {"glProgramUniform3fvEXT", 2, 1000, 1},
    {"glProgramUniform4fv", 0, 1001, 2},
    {"glProgramUniform4fvEXT", 2, 1003, 1},
    {"glProgramUniformMatrix2fv", 0, 1004, 2},
    {"glProgramUniformMatrix2fvEXT", 2, 1006, 1},
    {"glProgramUniformMatrix3fv", 0, 1007, 2},
    {"glProgramUniformMatrix3fvEXT", 2, 1009, 1},
    {"glProgramUniformMatrix4fv", 0, 1010, 2},
    {"glProgramUniformMatrix4fvEXT", 2, 1012, 1},
    {"glProgramUniformMatrix2x3fv", 0, 1013, 2},
    {"glProgramUniformMatrix2x3fvEXT", 2, 1015, 1},
    {"glProgramUniformMatrix3x2fv", 0, 1016, 2},
    {"glProgramUniformMatrix3x2fvEXT", 2, 1018, 1},
    {"glProgramUniformMatrix2x4fv", 0, 1019, 2},
    {"glProgramUniformMatrix2x4fvEXT", 2, 1021, 1},
    {"glProgramUniformMatrix4x2fv", 0, 1022, 2},
    {"glProgramUniformMatrix4x2fvEXT", 2, 1024, 1},
    {"glProgramUniformMatrix3x4fv", 0, 1025, 2},
    {"glProgramUniformMatrix3x4fvEXT", 2, 1027, 1},
    {"glProgramUniformMatrix4x3fv", 0, 1028, 2},
    {"glProgramUniformMatrix4x3fvEXT", 2, 1030, 1},
    {"glGetProgramPipelineInfoLog", 0, 1031, 2},
    {"glDispatchCompute", 0, 1033, 1},
    {"glDispatchComputeIndirect", 0, 1034, 1},
    {"glShaderStorageBlockBinding", 0, 1035, 1},
    {"glIsRenderbuffer", 0, 1036, 2},
    {"glIsRenderbufferEXT", 2, 1038, 1},
    {"glBindRenderbuffer", 0, 1039, 2},
    {"glBindRenderbufferEXT", 2, 1041, 1},
    {"glDeleteRenderbuffers", 0, 1042, 2},
    {"glDeleteRenderbuffersEXT", 2, 1044, 1},
    {"glGenRenderbuffers", 0, 1045, 2},
    {"glGenRenderbuffersEXT", 2, 1047, 1},
    {"glRenderbufferStorage", 0, 1048, 2},
    {"glRenderbufferStorageEXT", 2, 1050, 1},
    {"glRenderbufferStorageMultisample", 0, 1051, 2},
    {"glRenderbufferStorageMultisampleEXT", 2, 1053, 1},
    {"glGetRenderbufferParameteriv", 0, 1054, 2},
    {"glGetRenderbufferParameterivEXT", 2, 1056, 1},
    {"glIsFramebuffer", 0, 1057, 2},
    {"glIsFramebufferEXT", 2, 1059, 1},
    {"glBindFramebuffer", 0, 1060, 2},
    {"glBindFramebufferEXT", 2, 1062, 1},
    {"glDeleteFramebuffers", 0, 1063, 2},
    {"glDeleteFramebuffersEXT", 2, 1065, 1},
    {"glGenFramebuffers", 0, 1066, 2},
    {"glGenFramebuffersEXT", 2, 1068, 1},
    {"glCheckFramebufferStatus", 0, 1069, 2},
    {"glCheckFramebufferStatusEXT", 2, 1071, 1},
    {"glFramebufferTexture", 0, 1072, 1},
    {"glFramebufferTextureARB", 1, 1073, 1},
    {"glFramebufferTextureEXT", 2, 1074, 1},
    {"glFramebufferTexture1D", 0, 1075, 2},
    {"glFramebufferTexture1DEXT", 2, 1077, 1},
    {"glFramebufferTexture2D", 0, 1078, 2},
    {"glFramebufferTexture2DEXT", 2, 1080, 1},
    {"glFramebufferTexture3D", 0, 1081, 2},
    {"glFramebufferTexture3DEXT", 2, 1083, 1},
    {"glFramebufferTextureLayer", 0, 1084, 2},
    {"glFramebufferTextureLayerARB", 1, 1086, 1},
    {"glFramebufferTextureLayerEXT", 2, 1087, 2},
    {"glFramebufferTextureFaceARB", 1, 1089, 1},
    {"glFramebufferTextureFaceEXT", 2, 1090, 1},
    {"glFramebufferRenderbuffer", 0, 1091, 2},
    {"glFramebufferRenderbufferEXT", 2, 1093, 1},
    {"glGetFramebufferAttachmentParameteriv", 0, 1094, 2},
    {"glGetFramebufferAttachmentParameterivEXT", 2, 1096, 1},
    {"glBlitFramebuffer", 0, 1097, 2},
    {"glBlitFramebufferEXT", 2, 1099, 1},
    {"glGenerateMipmap", 0, 1100, 2},
    {"glGenerateMipmapEXT", 2, 1102, 1},
    {"glFramebufferParameteri", 0, 1103, 1},
    {"glGetFramebufferParameteriv", 0, 1104, 1},
    {"glGetNamedFramebufferParameterivEXT", 2, 1105, 1},
    {"glGenQueries", 0, 1106, 1},
    {"glGenQueriesARB", 1, 1107, 1},
    {"glDeleteQueries", 0, 1108, 1},
    {"glDeleteQueriesARB", 1, 1109, 1},
    {"glIsQuery", 0, 1110, 1},
    {"glIsQueryARB", 1, 1111, 1},
    {"glBeginQuery", 0, 1112, 1},
    {"glBeginQueryARB", 1, 1113, 1},
    {"glEndQuery", 0, 1114, 1},
    {"glEndQueryARB", 1, 1115, 1},
    {"glGetQueryiv", 0, 1116, 1},
    {"glGetQueryivARB", 1, 1117, 1},
    {"glGetQueryObjectiv", 0, 1118, 1},
    {"glGetQueryObjectivARB", 1, 1119, 1},
    {"glGetQueryObjectuiv", 0, 1120, 1},
    {"glGetQueryObjectuivARB", 1, 1121, 1},
    {"glQueryCounter", 0, 1122, 2},
    {"glGetQueryObjecti64v", 0, 1124, 2},
    {"glGetQueryObjecti64vEXT", 2, 1126, 1},
    {"glGetQueryObjectui64v", 0, 1127, 2},
    {"glGetQueryObjectui64vEXT", 2, 1129, 1},
    {"glGetInternalformativ", 0, 1130, 1},
    {"glGetProgramInterfaceiv", 0, 1131, 1},
    {"glGetProgramResourceIndex", 0, 1132, 1},
    {"glGetProgramResourceName", 0, 1133, 1},
    {"glGetProgramResourceiv", 0, 1134, 1},
    {"glGetProgramResourceLocation", 0, 1135, 1},
    {"glGetProgramResourceLocationIndex", 0, 1136, 1},
    {"glActiveTexture", 0, 1137, 1},
    {"glActiveTextureARB", 1, 1138, 1},
    {"glClientActiveTexture", 0, 1139, 1},
    {"glClientActiveTextureARB", 1, 1140, 1},
    {"glSampleCoverage", 0, 1141, 1},
    {"glSampleCoverageARB", 1, 1142, 1},
    {"glCompressedTexImage1D", 0, 1143, 1},
    {"glCompressedTexImage1DARB", 1, 1144, 1},
    {"glCompressedTexImage2D", 0, 1145, 1},
    {"glCompressedTexImage2DARB", 1, 1146, 1},
    {"glCompressedTexImage3D", 0, 1147, 1},
    {"glCompressedTexImage3DARB", 1, 1148, 1},
    {"glCompressedTexSubImage1D", 0, 1149, 1},
    {"glCompressedTexSubImage1DARB", 1, 1150, 1},
    {"glCompressedTexSubImage2D", 0, 1151, 1},
    {"glCompressedTexSubImage2DARB", 1, 1152, 1},
    {"glCompressedTexSubImage3D", 0, 1153, 1},
    {"glCompressedTexSubImage3DARB", 1, 1154, 1},
    {"glGetCompressedTexImage", 0, 1155, 1},
    {"glGetCompressedTexImageARB", 1, 1156, 1},
    {"glMultiTexCoord1d", 0, 1157, 1},
    {"glMultiTexCoord1dARB", 1, 1158, 1},
    {"glMultiTexCoord1dv", 0, 1159, 1},
    {"glMultiTexCoord1dvARB", 1, 1160, 1},
    {"glMultiTexCoord1f", 0, 1161, 1},
    {"glMultiTexCoord1fARB", 1, 1162, 1},
    {"glMultiTexCoord1fv", 0, 1163, 1},
    {"glMultiTexCoord1fvARB", 1, 1164, 1},
    {"glMultiTexCoord1i", 0, 1165, 1},
    {"glMultiTexCoord1iARB", 1, 1166, 1},
    {"glMultiTexCoord1iv", 0, 1167, 1},
    {"glMultiTexCoord1ivARB", 1, 1168, 1},
    {"glMultiTexCoord1s", 0, 1169, 1},
    {"glMultiTexCoord1sARB", 1, 1170, 1},
    {"glMultiTexCoord1sv", 0, 1171, 1},
    {"glMultiTexCoord1svARB", 1, 1172, 1},
    {"glMultiTexCoord2d", 0, 1173, 1},
    {"glMultiTexCoord2dARB", 1, 1174, 1},
    {"glMultiTexCoord2dv", 0, 1175, 1},
    {"glMultiTexCoord2dvARB", 1, 1176, 1},
    {"glMultiTexCoord2f", 0, 1177, 1},
    {"glMultiTexCoord2fARB", 1, 1178, 1},
    {"glMultiTexCoord2fv", 0, 1179, 1},
    {"glMultiTexCoord2fvARB", 1, 1180, 1},
    {"glMultiTexCoord2i", 0, 1181, 1},
    {"glMultiTexCoord2iARB", 1, 1182, 1},
    {"glMultiTexCoord2iv", 0, 1183, 1},
    {"glMultiTexCoord2ivARB", 1, 1184, 1},
    {"glMultiTexCoord2s", 0, 1185, 1},
    {"glMultiTexCoord2sARB", 1, 1186, 1},
    {"glMultiTexCoord2sv", 0, 1187, 1},
    {"glMultiTexCoord2svARB", 1, 1188, 1},
    {"glMultiTexCoord3d", 0, 1189, 1},
    {"glMultiTexCoord3dARB", 1, 1190, 1},
    {"glMultiTexCoord3dv", 0, 1191, 1},
    {"glMultiTexCoord3dvARB", 1, 1192, 1},
    {"glMultiTexCoord3f", 0, 1193, 1},
    {"glMultiTexCoord3fARB", 1, 1194, 1},
    {"glMultiTexCoord3fv", 0, 1195, 1},
    {"glMultiTexCoord3fvARB", 1, 1196, 1},
    {"glMultiTexCoord3i", 0, 1197, 1},
    {"glMultiTexCoord3iARB", 1, 1198, 1},
    {"glMultiTexCoord3iv", 0, 1199, 1},
    {"glMultiTexCoord3ivARB", 1, 1200, 1},
    {"glMultiTexCoord3s", 0, 1201, 1},
    {"glMultiTexCoord3sARB", 1, 1202, 1},
    {"glMultiTexCoord3sv", 0, 1203, 1},
    {"glMultiTexCoord3svARB", 1, 1204, 1},
    {"glMultiTexCoord4d", 0, 1205, 1},
    {"glMultiTexCoord4dARB", 1, 1206, 1},
    {"glMultiTexCoord4dv", 0, 1207, 1},
    {"glMultiTexCoord4dvARB", 1, 1208, 1},
    {"glMultiTexCoord4f", 0, 1209, 1},
    {"glMultiTexCoord4fARB", 1, 1210, 1},
    {"glMultiTexCoord4fv", 0, 1211, 1},
    {"glMultiTexCoord4fvARB", 1, 1212, 1},
    {"glMultiTexCoord4i", 0, 1213, 1},
    {"glMultiTexCoord4iARB", 1, 1214, 1},
    {"glMultiTexCoord4iv", 0, 1215, 1},
    {"glMultiTexCoord4ivARB", 1, 1216, 1},
    {"glMultiTexCoord4s", 0, 1217, 1},
    {"glMultiTexCoord4sARB", 1, 1218, 1},
    {"glMultiTexCoord4sv", 0, 1219, 1},
    {"glMultiTexCoord4svARB", 1, 1220, 1},
    {"glGetInteger64i_v", 0, 1221, 1},
    {"glGetBufferParameteri64v", 0, 1222, 1},
    {"glProgramParameteri", 0, 1223, 4},
    {"glProgramParameteriARB", 1, 1227, 1},
    {"glProgramParameteriEXT", 2, 1228, 1},
    {"glProgramStringARB", 1, 1229, 2},
    {"glBindProgramARB", 1, 1231, 2},
    {"glBindProgramNV", 3, 1233, 1},
    {"glDeleteProgramsARB", 1, 1234, 2},
    {"glDeleteProgramsNV", 3, 1236, 1},
    {"glGenProgramsARB", 1, 1237, 2},
    {"glGenProgramsNV", 3, 1239, 1},
    {"glProgramEnvParameter4dARB", 1, 1240, 2},
    {"glProgramEnvParameter4dvARB", 1, 1242, 2},
    {"glProgramEnvParameter4fARB", 1, 1244, 2},
    {"glProgramEnvParameter4fvARB", 1, 1246, 2},
    {"glProgramLocalParameter4dARB", 1, 1248, 2},
    {"glProgramLocalParameter4dvARB", 1, 1250, 2},
    {"glProgramLocalParameter4fARB", 1, 1252, 2},
    {"glProgramLocalParameter4fvARB", 1, 1254, 2},
    {"glGetProgramEnvParameterdvARB", 1, 1256, 2},
    {"glGetProgramEnvParameterfvARB", 1, 1258, 2},
    {"glGetProgramLocalParameterdvARB", 1, 1260, 2},
    {"glGetProgramLocalParameterfvARB", 1, 1262, 2},
    {"glTexImage2DMultisample", 0, 1264, 2},
    {"glTexImage3DMultisample", 0, 1266, 2},
    {"glGetMultisamplefv", 0, 1268, 2},
    {"glSampleMaski", 0, 1270, 2},
    {"glProvokingVertex", 0, 1272, 2},
    {"glFenceSync", 0, 1274, 2},
    {"glIsSync", 0, 1276, 2},
    {"glDeleteSync", 0, 1278, 2},
    {"glClientWaitSync", 0, 1280, 2},
    {"glWaitSync", 0, 1282, 2},
    {"glGetInteger64v", 0, 1284, 2},
    {"glGetSynciv", 0, 1286, 2},
    {"glBlendEquationi", 0, 1288, 1},
    {"glBlendEquationiARB", 1, 1289, 1},
    {"glBlendEquationSeparatei", 0, 1290, 1},
    {"glBlendEquationSeparateiARB", 1, 1291, 1},
    {"glBlendFunci", 0, 1292, 1},
    {"glBlendFunciARB", 1, 1293, 1},
    {"glBlendFuncSeparatei", 0, 1294, 1},
    {"glBlendFuncSeparateiARB", 1, 1295, 1},
    {"glMinSampleShading", 0, 1296, 1},
    {"glMinSampleShadingARB", 1, 1297, 1},
    {"glGenSamplers", 0, 1298, 2},
    {"glDeleteSamplers", 0, 1300, 2},
    {"glIsSampler", 0, 1302, 2},
    {"glBindSampler", 0, 1304, 2},
    {"glSamplerParameteri", 0, 1306, 2},
    {"glSamplerParameteriv", 0, 1308, 2},
    {"glSamplerParameterf", 0, 1310, 2},
    {"glSamplerParameterfv", 0, 1312, 2},
    {"glSamplerParameterIiv", 0, 1314, 2},
    {"glSamplerParameterIuiv", 0, 1316, 2},
    {"glGetSamplerParameteriv", 0, 1318, 2},
    {"glGetSamplerParameterIiv", 0, 1320, 2},
    {"glGetSamplerParameterfv", 0, 1322, 2},
    {"glGetSamplerParameterIuiv", 0, 1324, 2},
    {"glCopyImageSubData", 0, 1326, 1},
    {"glCopyImageSubDataNV", 3, 1327, 1},
    {"glTexBufferRange", 0, 1328, 1},
    {"glTextureBufferRangeEXT", 2, 1329, 1},
    {"glTexStorage2DMultisample", 0, 1330, 1},
    {"glTexStorage3DMultisample", 0, 1331, 1},
    {"glTextureStorage2DMultisampleEXT", 2, 1332, 1},
    {"glTextureStorage3DMultisampleEXT", 2, 1333, 1},
    {"glTextureView", 0, 1334, 1},
    {"glClientAttribDefaultEXT", 2, 1335, 1},
    {"glPushClientAttribDefaultEXT", 2, 1336, 1},
    {"glTextureParameterfEXT", 2, 1337, 1},
    {"glTextureParameterfvEXT", 2, 1338, 1},
    {"glTextureParameteriEXT", 2, 1339, 1},
    {"glTextureParameterivEXT", 2, 1340, 1},
    {"glTextureImage1DEXT", 2, 1341, 1},
    {"glTextureImage2DEXT", 2, 1342, 1},
    {"glTextureSubImage1DEXT", 2, 1343, 1},
    {"glTextureSubImage2DEXT", 2, 1344, 1},
    {"glCopyTextureImage1DEXT", 2, 1345, 1},
    {"glCopyTextureImage2DEXT", 2, 1346, 1},
    {"glCopyTextureSubImage1DEXT", 2, 1347, 1},
    {"glCopyTextureSubImage2DEXT", 2, 1348, 1},
    {"glGetTextureImageEXT", 2, 1349, 1},
    {"glGetTextureParameterfvEXT", 2, 1350, 1},
    {"glGetTextureParameterivEXT", 2, 1351, 1},
    {"glGetTextureLevelParameterfvEXT", 2, 1352, 1},
    {"glGetTextureLevelParameterivEXT", 2, 1353, 1},
    {"glTextureImage3DEXT", 2, 1354, 1},
    {"glTextureSubImage3DEXT", 2, 1355, 1},
    {"glCopyTextureSubImage3DEXT", 2, 1356, 1},
    {"glBindMultiTextureEXT", 2, 1357, 1},
    {"glMultiTexCoordPointerEXT", 2, 1358, 1},
    {"glMultiTexEnvfEXT", 2, 1359, 1},
    {"glMultiTexEnvfvEXT", 2, 1360, 1},
    {"glMultiTexEnviEXT", 2, 1361, 1},
    {"glMultiTexEnvivEXT", 2, 1362, 1},
    {"glMultiTexGendEXT", 2, 1363, 1},
    {"glMultiTexGendvEXT", 2, 1364, 1},
    {"glMultiTexGenfEXT", 2, 1365, 1},
    {"glMultiTexGenfvEXT", 2, 1366, 1},
    {"glMultiTexGeniEXT", 2, 1367, 1},
    {"glMultiTexGenivEXT", 2, 1368, 1},
    {"glGetMultiTexEnvfvEXT", 2, 1369, 1},
    {"glGetMultiTexEnvivEXT", 2, 1370, 1},
    {"glGetMultiTexGendvEXT", 2, 1371, 1},
    {"glGetMultiTexGenfvEXT", 2, 1372, 1},
    {"glGetMultiTexGenivEXT", 2, 1373, 1},
    {"glMultiTexParameteriEXT", 2, 1374, 1},
    {"glMultiTexParameterivEXT", 2, 1375, 1},
    {"glMultiTexParameterfEXT", 2, 1376, 1},
    {"glMultiTexParameterfvEXT", 2, 1377, 1},
    {"glMultiTexImage1DEXT", 2, 1378, 1},
    {"glMultiTexImage2DEXT", 2, 1379, 1},
    {"glMultiTexSubImage1DEXT", 2, 1380, 1},
    {"glMultiTexSubImage2DEXT", 2, 1381, 1},
    {"glCopyMultiTexImage1DEXT", 2, 1382, 1},
    {"glCopyMultiTexImage2DEXT", 2, 1383, 1},
    {"glCopyMultiTexSubImage1DEXT", 2, 1384, 1},
    {"glCopyMultiTexSubImage2DEXT", 2, 1385, 1},
    {"glGetMultiTexImageEXT", 2, 1386, 1},
    {"glGetMultiTexParameterfvEXT", 2, 1387, 1},
    {"glGetMultiTexParameterivEXT", 2, 1388, 1},
    {"glGetMultiTexLevelParameterfvEXT", 2, 1389, 1},
    {"glGetMultiTexLevelParameterivEXT", 2, 1390, 1},
    {"glMultiTexImage3DEXT", 2, 1391, 1},
    {"glMultiTexSubImage3DEXT", 2, 1392, 1},
    {"glCopyMultiTexSubImage3DEXT", 2, 1393, 1},
    {"glEnableClientStateIndexedEXT", 2, 1394, 1},
    {"glDisableClientStateIndexedEXT", 2, 1395, 1},
    {"glGetFloatIndexedvEXT", 2, 1396, 1},
    {"glGetDoubleIndexedvEXT", 2, 1397, 1},
    {"glGetPointerIndexedvEXT", 2, 1398, 1},
    {"glEnableIndexedEXT", 2, 1399, 2},
    {"glDisableIndexedEXT", 2, 1401, 2},
    {"glIsEnabledIndexedEXT", 2, 1403, 2},
    {"glGetIntegerIndexedvEXT", 2, 1405, 2},
    {"glGetBooleanIndexedvEXT", 2, 1407, 2},
    {"glCompressedTextureImage3DEXT", 2, 1409, 1},
    {"glCompressedTextureImage2DEXT", 2, 1410, 1},
    {"glCompressedTextureImage1DEXT", 2, 1411, 1},
    {"glCompressedTextureSubImage3DEXT", 2, 1412, 1},
    {"glCompressedTextureSubImage2DEXT", 2, 1413, 1},
    {"glCompressedTextureSubImage1DEXT", 2, 1414, 1},
    {"glGetCompressedTextureImageEXT", 2, 1415, 1},
    {"glCompressedMultiTexImage3DEXT", 2, 1416, 1},
    {"glCompressedMultiTexImage2DEXT", 2, 1417, 1},
    {"glCompressedMultiTexImage1DEXT", 2, 1418, 1},
    {"glCompressedMultiTexSubImage3DEXT", 2, 1419, 1},
    {"glCompressedMultiTexSubImage2DEXT", 2, 1420, 1},
    {"glCompressedMultiTexSubImage1DEXT", 2, 1421, 1},
    {"glGetCompressedMultiTexImageEXT", 2, 1422, 1},
    {"glMatrixLoadTransposefEXT", 2, 1423, 2},
    {"glMatrixLoadTransposedEXT", 2, 1425, 2},
    {"glMatrixMultTransposefEXT", 2, 1427, 2},
    {"glMatrixMultTransposedEXT", 2, 1429, 2},
    {"glNamedBufferDataEXT", 2, 1431, 1},
    {"glNamedBufferSubDataEXT", 2, 1432, 1},
    {"glMapNamedBufferEXT", 2, 1433, 1},
    {"glUnmapNamedBufferEXT", 2, 1434, 1},
    {"glGetNamedBufferParameterivEXT", 2, 1435, 1},
    {"glGetNamedBufferPointervEXT", 2, 1436, 1},
    {"glGetNamedBufferSubDataEXT", 2, 1437, 1},
    {"glTextureBufferEXT", 2, 1438, 1},
    {"glMultiTexBufferEXT", 2, 1439, 1},
    {"glTextureParameterIivEXT", 2, 1440, 1},
    {"glTextureParameterIuivEXT", 2, 1441, 1},
    {"glGetTextureParameterIivEXT", 2, 1442, 1},
    {"glGetTextureParameterIuivEXT", 2, 1443, 1},
    {"glMultiTexParameterIivEXT", 2, 1444, 1},
    {"glMultiTexParameterIuivEXT", 2, 1445, 1},
    {"glGetMultiTexParameterIivEXT", 2, 1446, 1},
    {"glGetMultiTexParameterIuivEXT", 2, 1447, 1},
    {"glProgramUniform1ui", 0, 1448, 2},
    {"glProgramUniform1uiEXT", 2, 1450, 1},
    {"glProgramUniform2ui", 0, 1451, 2},
    {"glProgramUniform2uiEXT", 2, 1453, 1},
    {"glProgramUniform3ui", 0, 1454, 2},
    {"glProgramUniform3uiEXT", 2, 1456, 1},
    {"glProgramUniform4ui", 0, 1457, 2},
    {"glProgramUniform4uiEXT", 2, 1459, 1},
    {"glProgramUniform1uiv", 0, 1460, 2},
    {"glProgramUniform1uivEXT", 2, 1462, 1},
    {"glProgramUniform2uiv", 0, 1463, 2},
    {"glProgramUniform2uivEXT", 2, 1465, 1},
    {"glProgramUniform3uiv", 0, 1466, 2},
    {"glProgramUniform3uivEXT", 2, 1468, 1},
    {"glProgramUniform4uiv", 0, 1469, 2},
    {"glProgramUniform4uivEXT", 2, 1471, 1},
    {"glNamedProgramLocalParameters4fvEXT", 2, 1472, 1},
    {"glNamedProgramLocalParameterI4iEXT", 2, 1473, 1},
    {"glNamedProgramLocalParameterI4ivEXT", 2, 1474, 1},
    {"glNamedProgramLocalParametersI4ivEXT", 2, 1475, 1},
    {"glNamedProgramLocalParameterI4uiEXT", 2, 1476, 1},
    {"glNamedProgramLocalParameterI4uivEXT", 2, 1477, 1},
    {"glNamedProgramLocalParametersI4uivEXT", 2, 1478, 1},
    {"glGetNamedProgramLocalParameterIivEXT", 2, 1479, 1},
    {"glGetNamedProgramLocalParameterIuivEXT", 2, 1480, 1},
    {"glEnableClientStateiEXT", 2, 1481, 1},
    {"glDisableClientStateiEXT", 2, 1482, 1},
    {"glGetFloati_v", 0, 1483, 1},
    {"glGetFloati_vEXT", 2, 1484, 1},
    {"glGetDoublei_v", 0, 1485, 1},
    {"glGetDoublei_vEXT", 2, 1486, 1},
    {"glGetPointeri_vEXT", 2, 1487, 1},
    {"glNamedProgramStringEXT", 2, 1488, 1},
    {"glNamedProgramLocalParameter4dEXT", 2, 1489, 1},
    {"glNamedProgramLocalParameter4dvEXT", 2, 1490, 1},
    {"glNamedProgramLocalParameter4fEXT", 2, 1491, 1},
    {"glNamedProgramLocalParameter4fvEXT", 2, 1492, 1},
    {"glGetNamedProgramLocalParameterdvEXT", 2, 1493, 1},
    {"glGetNamedProgramLocalParameterfvEXT", 2, 1494, 1},
    {"glGetNamedProgramivEXT", 2, 1495, 1},
    {"glGetNamedProgramStringEXT", 2, 1496, 1},
    {"glNamedRenderbufferStorageEXT", 2, 1497, 1},
    {"glGetNamedRenderbufferParameterivEXT", 2, 1498, 1},
    {"glNamedRenderbufferStorageMultisampleEXT", 2, 1499, 1},
    {"glCheckNamedFramebufferStatusEXT", 2, 1500, 1},
    {"glNamedFramebufferTexture1DEXT", 2, 1501, 1},
    {"glNamedFramebufferTexture2DEXT", 2, 1502, 1},
    {"glNamedFramebufferTexture3DEXT", 2, 1503, 1},
    {"glNamedFramebufferRenderbufferEXT", 2, 1504, 1},
    {"glGetNamedFramebufferAttachmentParameterivEXT", 2, 1505, 1},
    {"glGenerateTextureMipmapEXT", 2, 1506, 1},
    {"glGenerateMultiTexMipmapEXT", 2, 1507, 1},
    {"glFramebufferDrawBufferEXT", 2, 1508, 1},
    {"glFramebufferDrawBuffersEXT", 2, 1509, 1},
    {"glFramebufferReadBufferEXT", 2, 1510, 1},
    {"glNamedCopyBufferSubDataEXT", 2, 1511, 1},
    {"glNamedFramebufferTextureEXT", 2, 1512, 1},
    {"glNamedFramebufferTextureLayerEXT", 2, 1513, 1},
    {"glNamedFramebufferTextureFaceEXT", 2, 1514, 1},
    {"glTextureRenderbufferEXT", 2, 1515, 1},
    {"glMultiTexRenderbufferEXT", 2, 1516, 1},
    {"glFrameTerminatorGREMEDY", 0, 1517, 1},
    {"glStringMarkerGREMEDY", 0, 1518, 1},
    {"glDebugMessageEnableAMDX", 0, 1519, 1},
    {"glDebugMessageCallbackAMDX", 0, 1520, 1},
    {"glDebugMessageControl", 0, 1521, 1},
    {"glDebugMessageControlARB", 1, 1522, 1},
    {"glDebugMessageInsert", 0, 1523, 1},
    {"glDebugMessageInsertARB", 1, 1524, 1},
    {"glDebugMessageCallback", 0, 1525, 1},
    {"glDebugMessageCallbackARB", 1, 1526, 1},
    {"glPushDebugGroup", 0, 1527, 1},
    {"glPopDebugGroup", 0, 1528, 1},
    {"glObjectLabel", 0, 1529, 1},
    {"glGetObjectLabel", 0, 1530, 1},
    {"glObjectPtrLabel", 0, 1531, 1},
    {"glGetObjectPtrLabel", 0, 1532, 1},
    {"glGetDebugMessageLog", 0, 1533, 1},
    {"glGetDebugMessageLogARB", 1, 1534, 1},
    {"glCreateSyncFromCLeventARB", 1, 1535, 1},
    {"glGenPathsNV", 0, 1536, 1},
    {"glDeletePathsNV", 0, 1537, 1},
    {"glIsPathNV", 0, 1538, 1},
    {"glPathCommandsNV", 0, 1539, 1},
    {"glPathCoordsNV", 0, 1540, 1},
    {"glPathSubCommandsNV", 0, 1541, 1},
    {"glPathSubCoordsNV", 0, 1542, 1},
    {"glPathStringNV", 0, 1543, 1},
    {"glPathGlyphsNV", 0, 1544, 1},
    {"glPathGlyphRangeNV", 0, 1545, 1},
    {"glWeightPathsNV", 0, 1546, 1},
    {"glCopyPathNV", 0, 1547, 1},
    {"glInterpolatePathsNV", 0, 1548, 1},
    {"glTransformPathNV", 0, 1549, 1},
    {"glPathParameterivNV", 0, 1550, 1},
    {"glPathParameteriNV", 0, 1551, 1},
    {"glPathParameterfvNV", 0, 1552, 1},
    {"glPathParameterfNV", 0, 1553, 1},
    {"glPathDashArrayNV", 0, 1554, 1},
    {"glPathStencilFuncNV", 0, 1555, 1},
    {"glPathStencilDepthOffsetNV", 0, 1556, 1},
    {"glStencilFillPathNV", 0, 1557, 1},
    {"glStencilStrokePathNV", 0, 1558, 1},
    {"glStencilFillPathInstancedNV", 0, 1559, 1},
    {"glStencilStrokePathInstancedNV", 0, 1560, 1},
    {"glCoverFillPathNV", 0, 1561, 1},
    {"glCoverStrokePathNV", 0, 1562, 1},
    {"glCoverFillPathInstancedNV", 0, 1563, 1},
    {"glCoverStrokePathInstancedNV", 0, 1564, 1},
    {"glGetPathParameterivNV", 0, 1565, 1},
    {"glGetPathParameterfvNV", 0, 1566, 1},
    {"glGetPathCommandsNV", 0, 1567, 1},
    {"glGetPathCoordsNV", 0, 1568, 1},
    {"glGetPathDashArrayNV", 0, 1569, 1},
    {"glGetPathMetricsNV", 0, 1570, 1},
    {"glGetPathMetricRangeNV", 0, 1571, 1},
    {"glGetPathSpacingNV", 0, 1572, 1},
    {"glIsPointInFillPathNV", 0, 1573, 1},
    {"glIsPointInStrokePathNV", 0, 1574, 1},
    {"glGetPathLengthNV", 0, 1575, 1},
    {"glPointAlongPathNV", 0, 1576, 1},
    {"glPathColorGenNV", 0, 1577, 1},
    {"glPathTexGenNV", 0, 1578, 1},
    {"glGetPathColorGenivNV", 0, 1579, 1},
    {"glGetPathColorGenfvNV", 0, 1580, 1},
    {"glGetPathTexGenivNV", 0, 1581, 1},
    {"glGetPathTexGenfvNV", 0, 1582, 1},
    {"glPathCoverDepthFuncNV", 0, 1583, 1},
};

// Entries with no accepted candidate: the stub whatever the driver offers.
//   BufferStorage
//   ClearTexImage
//   ClearTexSubImage
//   BindBuffersBase
//   BindBuffersRange
//   BindTextures
//   BindSamplers
//   BindImageTextures
//   BindVertexBuffers
const TGLEntryResolution GLEntryResolutions[GLEntryPointCount] = {
    {TGLResolver::Plain, 0, 2, 2, 0},  // BindTexture
    {TGLResolver::Plain, 2, 1, 3, 0},  // CullFace
    {TGLResolver::Plain, 3, 1, 4, 0},  // FrontFace
    {TGLResolver::Plain, 4, 1, 5, 0},  // Hint
    {TGLResolver::Plain, 5, 1, 6, 0},  // LineWidth
    {TGLResolver::Plain, 6, 1, 7, 0},  // PointSize
    {TGLResolver::Plain, 7, 1, 8, 0},  // PolygonMode
    {TGLResolver::Plain, 8, 1, 9, 0},  // Scissor
    {TGLResolver::Plain, 9, 1, 10, 0},  // TexParameterf
    {TGLResolver::Plain, 10, 1, 11, 0},  // TexParameterfv
    {TGLResolver::Plain, 11, 1, 12, 0},  // TexParameteri
    {TGLResolver::Plain, 12, 1, 13, 0},  // TexParameteriv
    {TGLResolver::Plain, 13, 1, 14, 0},  // TexImage1D
    {TGLResolver::Plain, 14, 1, 15, 0},  // TexImage2D
    {TGLResolver::Plain, 15, 1, 16, 0},  // DrawBuffer
    {TGLResolver::Plain, 16, 1, 17, 0},  // Clear
    {TGLResolver::Plain, 17, 1, 18, 0},  // ClearColor
    {TGLResolver::Plain, 18, 1, 19, 0},  // ClearStencil
    {TGLResolver::Plain, 19, 1, 20, 0},  // ClearDepth
    {TGLResolver::Plain, 20, 1, 21, 0},  // StencilMask
    {TGLResolver::Plain, 21, 1, 22, 0},  // ColorMask
    {TGLResolver::Plain, 22, 1, 23, 0},  // DepthMask
    {TGLResolver::Plain, 23, 1, 24, 0},  // Disable
    {TGLResolver::Plain, 24, 1, 25, 0},  // Enable
    {TGLResolver::Plain, 25, 1, 26, 0},  // Finish
    {TGLResolver::Plain, 26, 1, 27, 0},  // Flush
    {TGLResolver::Plain, 27, 1, 28, 0},  // BlendFunc
    {TGLResolver::Plain, 28, 1, 29, 0},  // LogicOp
    {TGLResolver::Plain, 29, 1, 30, 0},  // StencilFunc
    {TGLResolver::Plain, 30, 1, 31, 0},  // StencilOp
    {TGLResolver::Plain, 31, 1, 32, 0},  // DepthFunc
    {TGLResolver::Plain, 32, 1, 33, 0},  // PixelStoref
    {TGLResolver::Plain, 33, 1, 34, 0},  // PixelStorei
    {TGLResolver::Plain, 34, 1, 35, 0},  // ReadBuffer
    {TGLResolver::Plain, 35, 1, 36, 0},  // ReadPixels
    {TGLResolver::Plain, 36, 1, 37, 0},  // GetBooleanv
    {TGLResolver::Plain, 37, 1, 38, 0},  // GetDoublev
    {TGLResolver::Plain, 38, 1, 39, 0},  // GetError
    {TGLResolver::Plain, 39, 1, 40, 0},  // GetFloatv
    {TGLResolver::Plain, 40, 1, 41, 0},  // GetIntegerv
    {TGLResolver::Plain, 41, 1, 42, 0},  // GetString
    {TGLResolver::Plain, 42, 1, 43, 0},  // GetTexImage
    {TGLResolver::Plain, 43, 1, 44, 0},  // GetTexParameterfv
    {TGLResolver::Plain, 44, 1, 45, 0},  // GetTexParameteriv
    {TGLResolver::Plain, 45, 1, 46, 0},  // GetTexLevelParameterfv
    {TGLResolver::Plain, 46, 1, 47, 0},  // GetTexLevelParameteriv
    {TGLResolver::Plain, 47, 1, 48, 0},  // IsEnabled
    {TGLResolver::Plain, 48, 1, 49, 0},  // DepthRange
    {TGLResolver::Plain, 49, 1, 50, 0},  // Viewport
    {TGLResolver::Plain, 50, 1, 51, 0},  // NewList
    {TGLResolver::Plain, 51, 1, 52, 0},  // EndList
    {TGLResolver::Plain, 52, 1, 53, 0},  // CallList
    {TGLResolver::Plain, 53, 1, 54, 0},  // CallLists
    {TGLResolver::Plain, 54, 1, 55, 0},  // DeleteLists
    {TGLResolver::Plain, 55, 1, 56, 0},  // GenLists
    {TGLResolver::Plain, 56, 1, 57, 0},  // ListBase
    {TGLResolver::Plain, 57, 1, 58, 0},  // Begin
    {TGLResolver::Plain, 58, 1, 59, 0},  // Bitmap
    {TGLResolver::Plain, 59, 1, 60, 0},  // Color3b
    {TGLResolver::Plain, 60, 1, 61, 0},  // Color3bv
    {TGLResolver::Plain, 61, 1, 62, 0},  // Color3d
    {TGLResolver::Plain, 62, 1, 63, 0},  // Color3dv
    {TGLResolver::Plain, 63, 1, 64, 0},  // Color3f
    {TGLResolver::Plain, 64, 1, 65, 0},  // Color3fv
    {TGLResolver::Plain, 65, 1, 66, 0},  // Color3i
    {TGLResolver::Plain, 66, 1, 67, 0},  // Color3iv
    {TGLResolver::Plain, 67, 1, 68, 0},  // Color3s
    {TGLResolver::Plain, 68, 1, 69, 0},  // Color3sv
    {TGLResolver::Plain, 69, 1, 70, 0},  // Color3ub
    {TGLResolver::Plain, 70, 1, 71, 0},  // Color3ubv
    {TGLResolver::Plain, 71, 1, 72, 0},  // Color3ui
    {TGLResolver::Plain, 72, 1, 73, 0},  // Color3uiv
    {TGLResolver::Plain, 73, 1, 74, 0},  // Color3us
    {TGLResolver::Plain, 74, 1, 75, 0},  // Color3usv
    {TGLResolver::Plain, 75, 1, 76, 0},  // Color4b
    {TGLResolver::Plain, 76, 1, 77, 0},  // Color4bv
    {TGLResolver::Plain, 77, 1, 78, 0},  // Color4d
    {TGLResolver::Plain, 78, 1, 79, 0},  // Color4dv
    {TGLResolver::Plain, 79, 1, 80, 0},  // Color4f
    {TGLResolver::Plain, 80, 1, 81, 0},  // Color4fv
    {TGLResolver::Plain, 81, 1, 82, 0},  // Color4i
    {TGLResolver::Plain, 82, 1, 83, 0},  // Color4iv
    {TGLResolver::Plain, 83, 1, 84, 0},  // Color4s
    {TGLResolver::Plain, 84, 1, 85, 0},  // Color4sv
    {TGLResolver::Plain, 85, 1, 86, 0},  // Color4ub
    {TGLResolver::Plain, 86, 1, 87, 0},  // Color4ubv
    {TGLResolver::Plain, 87, 1, 88, 0},  // Color4ui
    {TGLResolver::Plain, 88, 1, 89, 0},  // Color4uiv
    {TGLResolver::Plain, 89, 1, 90, 0},  // Color4us
    {TGLResolver::Plain, 90, 1, 91, 0},  // Color4usv
    {TGLResolver::Plain, 91, 1, 92, 0},  // EdgeFlag
    {TGLResolver::Plain, 92, 1, 93, 0},  // EdgeFlagv
    {TGLResolver::Plain, 93, 1, 94, 0},  // End
    {TGLResolver::Plain, 94, 1, 95, 0},  // Indexd
    {TGLResolver::Plain, 95, 1, 96, 0},  // Indexdv
    {TGLResolver::Plain, 96, 1, 97, 0},  // Indexf
    {TGLResolver::Plain, 97, 1, 98, 0},  // Indexfv
    {TGLResolver::Plain, 98, 1, 99, 0},  // Indexi
    {TGLResolver::Plain, 99, 1, 100, 0},  // Indexiv
    {TGLResolver::Plain, 100, 1, 101, 0},  // Indexs
    {TGLResolver::Plain, 101, 1, 102, 0},  // Indexsv
    {TGLResolver::Plain, 102, 1, 103, 0},  // Normal3b
    {TGLResolver::Plain, 103, 1, 104, 0},  // Normal3bv
    {TGLResolver::Plain, 104, 1, 105, 0},  // Normal3d
    {TGLResolver::Plain, 105, 1, 106, 0},  // Normal3dv
    {TGLResolver::Plain, 106, 1, 107, 0},  // Normal3f
    {TGLResolver::Plain, 107, 1, 108, 0},  // Normal3fv
    {TGLResolver::Plain, 108, 1, 109, 0},  // Normal3i
    {TGLResolver::Plain, 109, 1, 110, 0},  // Normal3iv
    {TGLResolver::Plain, 110, 1, 111, 0},  // Normal3s
    {TGLResolver::Plain, 111, 1, 112, 0},  // Normal3sv
    {TGLResolver::Plain, 112, 1, 113, 0},  // RasterPos2d
    {TGLResolver::Plain, 113, 1, 114, 0},  // RasterPos2dv
    {TGLResolver::Plain, 114, 1, 115, 0},  // RasterPos2f
    {TGLResolver::Plain, 115, 1, 116, 0},  // RasterPos2fv
    {TGLResolver::Plain, 116, 1, 117, 0},  // RasterPos2i
    {TGLResolver::Plain, 117, 1, 118, 0},  // RasterPos2iv
    {TGLResolver::Plain, 118, 1, 119, 0},  // RasterPos2s
    {TGLResolver::Plain, 119, 1, 120, 0},  // RasterPos2sv
    {TGLResolver::Plain, 120, 1, 121, 0},  // RasterPos3d
    {TGLResolver::Plain, 121, 1, 122, 0},  // RasterPos3dv
    {TGLResolver::Plain, 122, 1, 123, 0},  // RasterPos3f
    {TGLResolver::Plain, 123, 1, 124, 0},  // RasterPos3fv
    {TGLResolver::Plain, 124, 1, 125, 0},  // RasterPos3i
    {TGLResolver::Plain, 125, 1, 126, 0},  // RasterPos3iv
    {TGLResolver::Plain, 126, 1, 127, 0},  // RasterPos3s
    {TGLResolver::Plain, 127, 1, 128, 0},  // RasterPos3sv
    {TGLResolver::Plain, 128, 1, 129, 0},  // RasterPos4d
    {TGLResolver::Plain, 129, 1, 130, 0},  // RasterPos4dv
    {TGLResolver::Plain, 130, 1, 131, 0},  // RasterPos4f
    {TGLResolver::Plain, 131, 1, 132, 0},  // RasterPos4fv
    {TGLResolver::Plain, 132, 1, 133, 0},  // RasterPos4i
    {TGLResolver::Plain, 133, 1, 134, 0},  // RasterPos4iv
    {TGLResolver::Plain, 134, 1, 135, 0},  // RasterPos4s
    {TGLResolver::Plain, 135, 1, 136, 0},  // RasterPos4sv
    {TGLResolver::Plain, 136, 1, 137, 0},  // Rectd
    {TGLResolver::Plain, 137, 1, 138, 0},  // Rectdv
    {TGLResolver::Plain, 138, 1, 139, 0},  // Rectf
    {TGLResolver::Plain, 139, 1, 140, 0},  // Rectfv
    {TGLResolver::Plain, 140, 1, 141, 0},  // Recti
    {TGLResolver::Plain, 141, 1, 142, 0},  // Rectiv
    {TGLResolver::Plain, 142, 1, 143, 0},  // Rects
    {TGLResolver::Plain, 143, 1, 144, 0},  // Rectsv
    {TGLResolver::Plain, 144, 1, 145, 0},  // TexCoord1d
    {TGLResolver::Plain, 145, 1, 146, 0},  // TexCoord1dv
    {TGLResolver::Plain, 146, 1, 147, 0},  // TexCoord1f
    {TGLResolver::Plain, 147, 1, 148, 0},  // TexCoord1fv
    {TGLResolver::Plain, 148, 1, 149, 0},  // TexCoord1i
    {TGLResolver::Plain, 149, 1, 150, 0},  // TexCoord1iv
    {TGLResolver::Plain, 150, 1, 151, 0},  // TexCoord1s
    {TGLResolver::Plain, 151, 1, 152, 0},  // TexCoord1sv
    {TGLResolver::Plain, 152, 1, 153, 0},  // TexCoord2d
    {TGLResolver::Plain, 153, 1, 154, 0},  // TexCoord2dv
    {TGLResolver::Plain, 154, 1, 155, 0},  // TexCoord2f
    {TGLResolver::Plain, 155, 1, 156, 0},  // TexCoord2fv
    {TGLResolver::Plain, 156, 1, 157, 0},  // TexCoord2i
    {TGLResolver::Plain, 157, 1, 158, 0},  // TexCoord2iv
    {TGLResolver::Plain, 158, 1, 159, 0},  // TexCoord2s
    {TGLResolver::Plain, 159, 1, 160, 0},  // TexCoord2sv
    {TGLResolver::Plain, 160, 1, 161, 0},  // TexCoord3d
    {TGLResolver::Plain, 161, 1, 162, 0},  // TexCoord3dv
    {TGLResolver::Plain, 162, 1, 163, 0},  // TexCoord3f
    {TGLResolver::Plain, 163, 1, 164, 0},  // TexCoord3fv
    {TGLResolver::Plain, 164, 1, 165, 0},  // TexCoord3i
    {TGLResolver::Plain, 165, 1, 166, 0},  // TexCoord3iv
    {TGLResolver::Plain, 166, 1, 167, 0},  // TexCoord3s
    {TGLResolver::Plain, 167, 1, 168, 0},  // TexCoord3sv
    {TGLResolver::Plain, 168, 1, 169, 0},  // TexCoord4d
    {TGLResolver::Plain, 169, 1, 170, 0},  // TexCoord4dv
    {TGLResolver::Plain, 170, 1, 171, 0},  // TexCoord4f
    {TGLResolver::Plain, 171, 1, 172, 0},  // TexCoord4fv
    {TGLResolver::Plain, 172, 1, 173, 0},  // TexCoord4i
    {TGLResolver::Plain, 173, 1, 174, 0},  // TexCoord4iv
    {TGLResolver::Plain, 174, 1, 175, 0},  // TexCoord4s
    {TGLResolver::Plain, 175, 1, 176, 0},  // TexCoord4sv
    {TGLResolver::Plain, 176, 1, 177, 0},  // Vertex2d
    {TGLResolver::Plain, 177, 1, 178, 0},  // Vertex2dv
    {TGLResolver::Plain, 178, 1, 179, 0},  // Vertex2f
    {TGLResolver::Plain, 179, 1, 180, 0},  // Vertex2fv
    {TGLResolver::Plain, 180, 1, 181, 0},  // Vertex2i
    {TGLResolver::Plain, 181, 1, 182, 0},  // Vertex2iv
    {TGLResolver::Plain, 182, 1, 183, 0},  // Vertex2s
    {TGLResolver::Plain, 183, 1, 184, 0},  // Vertex2sv
    {TGLResolver::Plain, 184, 1, 185, 0},  // Vertex3d
    {TGLResolver::Plain, 185, 1, 186, 0},  // Vertex3dv
    {TGLResolver::Plain, 186, 1, 187, 0},  // Vertex3f
    {TGLResolver::Plain, 187, 1, 188, 0},  // Vertex3fv
    {TGLResolver::Plain, 188, 1, 189, 0},  // Vertex3i
    {TGLResolver::Plain, 189, 1, 190, 0},  // Vertex3iv
    {TGLResolver::Plain, 190, 1, 191, 0},  // Vertex3s
    {TGLResolver::Plain, 191, 1, 192, 0},  // Vertex3sv
    {TGLResolver::Plain, 192, 1, 193, 0},  // Vertex4d
    {TGLResolver::Plain, 193, 1, 194, 0},  // Vertex4dv
    {TGLResolver::Plain, 194, 1, 195, 0},  // Vertex4f
    {TGLResolver::Plain, 195, 1, 196, 0},  // Vertex4fv
    {TGLResolver::Plain, 196, 1, 197, 0},  // Vertex4i
    {TGLResolver::Plain, 197, 1, 198, 0},  // Vertex4iv
    {TGLResolver::Plain, 198, 1, 199, 0},  // Vertex4s
    {TGLResolver::Plain, 199, 1, 200, 0},  // Vertex4sv
    {TGLResolver::Plain, 200, 1, 201, 0},  // ClipPlane
    {TGLResolver::Plain, 201, 1, 202, 0},  // ColorMaterial
    {TGLResolver::Plain, 202, 1, 203, 0},  // Fogf
    {TGLResolver::Plain, 203, 1, 204, 0},  // Fogfv
    {TGLResolver::Plain, 204, 1, 205, 0},  // Fogi
    {TGLResolver::Plain, 205, 1, 206, 0},  // Fogiv
    {TGLResolver::Plain, 206, 1, 207, 0},  // Lightf
    {TGLResolver::Plain, 207, 1, 208, 0},  // Lightfv
    {TGLResolver::Plain, 208, 1, 209, 0},  // Lighti
    {TGLResolver::Plain, 209, 1, 210, 0},  // Lightiv
    {TGLResolver::Plain, 210, 1, 211, 0},  // LightModelf
    {TGLResolver::Plain, 211, 1, 212, 0},  // LightModelfv
    {TGLResolver::Plain, 212, 1, 213, 0},  // LightModeli
    {TGLResolver::Plain, 213, 1, 214, 0},  // LightModeliv
    {TGLResolver::Plain, 214, 1, 215, 0},  // LineStipple
    {TGLResolver::Plain, 215, 1, 216, 0},  // Materialf
    {TGLResolver::Plain, 216, 1, 217, 0},  // Materialfv
    {TGLResolver::Plain, 217, 1, 218, 0},  // Materiali
    {TGLResolver::Plain, 218, 1, 219, 0},  // Materialiv
    {TGLResolver::Plain, 219, 1, 220, 0},  // PolygonStipple
    {TGLResolver::Plain, 220, 1, 221, 0},  // ShadeModel
    {TGLResolver::Plain, 221, 1, 222, 0},  // TexEnvf
    {TGLResolver::Plain, 222, 1, 223, 0},  // TexEnvfv
    {TGLResolver::Plain, 223, 1, 224, 0},  // TexEnvi
    {TGLResolver::Plain, 224, 1, 225, 0},  // TexEnviv
    {TGLResolver::Plain, 225, 1, 226, 0},  // TexGend
    {TGLResolver::Plain, 226, 1, 227, 0},  // TexGendv
    {TGLResolver::Plain, 227, 1, 228, 0},  // TexGenf
    {TGLResolver::Plain, 228, 1, 229, 0},  // TexGenfv
    {TGLResolver::Plain, 229, 1, 230, 0},  // TexGeni
    {TGLResolver::Plain, 230, 1, 231, 0},  // TexGeniv
    {TGLResolver::Plain, 231, 1, 232, 0},  // FeedbackBuffer
    {TGLResolver::Plain, 232, 1, 233, 0},  // SelectBuffer
    {TGLResolver::Plain, 233, 1, 234, 0},  // RenderMode
    {TGLResolver::Plain, 234, 1, 235, 0},  // InitNames
    {TGLResolver::Plain, 235, 1, 236, 0},  // LoadName
    {TGLResolver::Plain, 236, 1, 237, 0},  // PassThrough
    {TGLResolver::Plain, 237, 1, 238, 0},  // PopName
    {TGLResolver::Plain, 238, 1, 239, 0},  // PushName
    {TGLResolver::Plain, 239, 1, 240, 0},  // ClearAccum
    {TGLResolver::Plain, 240, 1, 241, 0},  // ClearIndex
    {TGLResolver::Plain, 241, 1, 242, 0},  // IndexMask
    {TGLResolver::Plain, 242, 1, 243, 0},  // Accum
    {TGLResolver::Plain, 243, 1, 244, 0},  // PopAttrib
    {TGLResolver::Plain, 244, 1, 245, 0},  // PushAttrib
    {TGLResolver::Plain, 245, 1, 246, 0},  // Map1d
    {TGLResolver::Plain, 246, 1, 247, 0},  // Map1f
    {TGLResolver::Plain, 247, 1, 248, 0},  // Map2d
    {TGLResolver::Plain, 248, 1, 249, 0},  // Map2f
    {TGLResolver::Plain, 249, 1, 250, 0},  // MapGrid1d
    {TGLResolver::Plain, 250, 1, 251, 0},  // MapGrid1f
    {TGLResolver::Plain, 251, 1, 252, 0},  // MapGrid2d
    {TGLResolver::Plain, 252, 1, 253, 0},  // MapGrid2f
    {TGLResolver::Plain, 253, 1, 254, 0},  // EvalCoord1d
    {TGLResolver::Plain, 254, 1, 255, 0},  // EvalCoord1dv
    {TGLResolver::Plain, 255, 1, 256, 0},  // EvalCoord1f
    {TGLResolver::Plain, 256, 1, 257, 0},  // EvalCoord1fv
    {TGLResolver::Plain, 257, 1, 258, 0},  // EvalCoord2d
    {TGLResolver::Plain, 258, 1, 259, 0},  // EvalCoord2dv
    {TGLResolver::Plain, 259, 1, 260, 0},  // EvalCoord2f
    {TGLResolver::Plain, 260, 1, 261, 0},  // EvalCoord2fv
    {TGLResolver::Plain, 261, 1, 262, 0},  // EvalMesh1
    {TGLResolver::Plain, 262, 1, 263, 0},  // EvalPoint1
    {TGLResolver::Plain, 263, 1, 264, 0},  // EvalMesh2
    {TGLResolver::Plain, 264, 1, 265, 0},  // EvalPoint2
    {TGLResolver::Plain, 265, 1, 266, 0},  // AlphaFunc
    {TGLResolver::Plain, 266, 1, 267, 0},  // PixelZoom
    {TGLResolver::Plain, 267, 1, 268, 0},  // PixelTransferf
    {TGLResolver::Plain, 268, 1, 269, 0},  // PixelTransferi
    {TGLResolver::Plain, 269, 1, 270, 0},  // PixelMapfv
    {TGLResolver::Plain, 270, 1, 271, 0},  // PixelMapuiv
    {TGLResolver::Plain, 271, 1, 272, 0},  // PixelMapusv
    {TGLResolver::Plain, 272, 1, 273, 0},  // CopyPixels
    {TGLResolver::Plain, 273, 1, 274, 0},  // DrawPixels
    {TGLResolver::Plain, 274, 1, 275, 0},  // GetClipPlane
    {TGLResolver::Plain, 275, 1, 276, 0},  // GetLightfv
    {TGLResolver::Plain, 276, 1, 277, 0},  // GetLightiv
    {TGLResolver::Plain, 277, 1, 278, 0},  // GetMapdv
    {TGLResolver::Plain, 278, 1, 279, 0},  // GetMapfv
    {TGLResolver::Plain, 279, 1, 280, 0},  // GetMapiv
    {TGLResolver::Plain, 280, 1, 281, 0},  // GetMaterialfv
    {TGLResolver::Plain, 281, 1, 282, 0},  // GetMaterialiv
    {TGLResolver::Plain, 282, 1, 283, 0},  // GetPixelMapfv
    {TGLResolver::Plain, 283, 1, 284, 0},  // GetPixelMapuiv
    {TGLResolver::Plain, 284, 1, 285, 0},  // GetPixelMapusv
    {TGLResolver::Plain, 285, 1, 286, 0},  // GetPolygonStipple
    {TGLResolver::Plain, 286, 1, 287, 0},  // GetTexEnvfv
    {TGLResolver::Plain, 287, 1, 288, 0},  // GetTexEnviv
    {TGLResolver::Plain, 288, 1, 289, 0},  // GetTexGendv
    {TGLResolver::Plain, 289, 1, 290, 0},  // GetTexGenfv
    {TGLResolver::Plain, 290, 1, 291, 0},  // GetTexGeniv
    {TGLResolver::Plain, 291, 1, 292, 0},  // IsList
    {TGLResolver::Plain, 292, 1, 293, 0},  // Frustum
    {TGLResolver::Plain, 293, 1, 294, 0},  // LoadIdentity
    {TGLResolver::Plain, 294, 1, 295, 0},  // LoadMatrixf
    {TGLResolver::Plain, 295, 1, 296, 0},  // LoadMatrixd
    {TGLResolver::Plain, 296, 1, 297, 0},  // MatrixMode
    {TGLResolver::Plain, 297, 1, 298, 0},  // MultMatrixf
    {TGLResolver::Plain, 298, 1, 299, 0},  // MultMatrixd
    {TGLResolver::Plain, 299, 1, 300, 0},  // Ortho
    {TGLResolver::Plain, 300, 1, 301, 0},  // PopMatrix
    {TGLResolver::Plain, 301, 1, 302, 0},  // PushMatrix
    {TGLResolver::Plain, 302, 1, 303, 0},  // Rotated
    {TGLResolver::Plain, 303, 1, 304, 0},  // Rotatef
    {TGLResolver::Plain, 304, 1, 305, 0},  // Scaled
    {TGLResolver::Plain, 305, 1, 306, 0},  // Scalef
    {TGLResolver::Plain, 306, 1, 307, 0},  // Translated
    {TGLResolver::Plain, 307, 1, 308, 0},  // Translatef
    {TGLResolver::Plain, 308, 2, 310, 0},  // DrawArrays
    {TGLResolver::Plain, 310, 1, 311, 0},  // DrawElements
    {TGLResolver::Plain, 311, 2, 313, 0},  // GetPointerv
    {TGLResolver::Plain, 313, 2, 315, 0},  // PolygonOffset
    {TGLResolver::Plain, 315, 2, 317, 0},  // CopyTexImage1D
    {TGLResolver::Plain, 317, 2, 319, 0},  // CopyTexImage2D
    {TGLResolver::Plain, 319, 2, 321, 0},  // CopyTexSubImage1D
    {TGLResolver::Plain, 321, 2, 323, 0},  // CopyTexSubImage2D
    {TGLResolver::Plain, 323, 1, 324, 0},  // TexSubImage1D
    {TGLResolver::Plain, 324, 1, 325, 0},  // TexSubImage2D
    {TGLResolver::Plain, 325, 2, 327, 0},  // DeleteTextures
    {TGLResolver::Plain, 327, 2, 329, 0},  // GenTextures
    {TGLResolver::Plain, 329, 2, 331, 0},  // IsTexture
    {TGLResolver::Plain, 331, 2, 333, 0},  // ArrayElement
    {TGLResolver::Plain, 333, 1, 334, 0},  // ColorPointer
    {TGLResolver::Plain, 334, 1, 335, 0},  // DisableClientState
    {TGLResolver::Plain, 335, 1, 336, 0},  // EdgeFlagPointer
    {TGLResolver::Plain, 336, 1, 337, 0},  // EnableClientState
    {TGLResolver::Plain, 337, 1, 338, 0},  // IndexPointer
    {TGLResolver::Plain, 338, 1, 339, 0},  // InterleavedArrays
    {TGLResolver::Plain, 339, 1, 340, 0},  // NormalPointer
    {TGLResolver::Plain, 340, 1, 341, 0},  // TexCoordPointer
    {TGLResolver::Plain, 341, 2, 343, 0},  // AreTexturesResident
    {TGLResolver::Plain, 343, 2, 345, 0},  // PrioritizeTextures
    {TGLResolver::Plain, 345, 1, 346, 0},  // Indexub
    {TGLResolver::Plain, 346, 1, 347, 0},  // Indexubv
    {TGLResolver::Plain, 347, 1, 348, 0},  // PopClientAttrib
    {TGLResolver::Plain, 348, 1, 349, 0},  // PushClientAttrib
    {TGLResolver::Plain, 349, 1, 350, 0},  // VertexPointer
    {TGLResolver::Plain, 350, 2, 352, 0},  // BlendColor
    {TGLResolver::Plain, 352, 2, 354, 0},  // BlendEquation
    {TGLResolver::Plain, 354, 2, 356, 0},  // DrawRangeElements
    {TGLResolver::Plain, 356, 1, 357, 0},  // TexImage3D
    {TGLResolver::Plain, 357, 2, 359, 0},  // TexSubImage3D
    {TGLResolver::Plain, 359, 2, 361, 0},  // CopyTexSubImage3D
    {TGLResolver::Plain, 361, 2, 363, 0},  // BlendFuncSeparate
    {TGLResolver::Plain, 363, 2, 365, 0},  // MultiDrawArrays
    {TGLResolver::Plain, 365, 2, 367, 0},  // MultiDrawElements
    {TGLResolver::Plain, 367, 2, 369, 0},  // PointParameterf
    {TGLResolver::Plain, 369, 2, 371, 0},  // PointParameterfv
    {TGLResolver::Plain, 371, 2, 373, 0},  // PointParameteri
    {TGLResolver::Plain, 373, 2, 375, 0},  // PointParameteriv
    {TGLResolver::Plain, 375, 2, 377, 0},  // BlendEquationSeparate
    {TGLResolver::Plain, 377, 3, 380, 0},  // DrawBuffers
    {TGLResolver::Plain, 380, 1, 381, 0},  // StencilOpSeparate
    {TGLResolver::Plain, 381, 1, 382, 0},  // StencilFuncSeparate
    {TGLResolver::Plain, 382, 1, 383, 0},  // StencilMaskSeparate
    {TGLResolver::Plain, 383, 1, 384, 0},  // LockArrays
    {TGLResolver::Plain, 384, 1, 385, 0},  // UnlockArrays
    {TGLResolver::Plain, 385, 2, 387, 0},  // BindBuffer
    {TGLResolver::Plain, 387, 2, 389, 0},  // DeleteBuffers
    {TGLResolver::Plain, 389, 2, 391, 0},  // GenBuffers
    {TGLResolver::Plain, 391, 2, 393, 0},  // IsBuffer
    {TGLResolver::Plain, 393, 2, 395, 0},  // BufferData
    {TGLResolver::Plain, 395, 2, 397, 0},  // BufferSubData
    {TGLResolver::Plain, 397, 2, 399, 0},  // GetBufferSubData
    {TGLResolver::Plain, 399, 2, 401, 0},  // MapBuffer
    {TGLResolver::Plain, 401, 2, 403, 0},  // UnmapBuffer
    {TGLResolver::Plain, 403, 2, 405, 0},  // GetBufferParameteriv
    {TGLResolver::Plain, 405, 2, 407, 0},  // GetBufferPointerv
    {TGLResolver::Plain, 407, 1, 408, 0},  // MapBufferRange
    {TGLResolver::Plain, 408, 1, 409, 0},  // FlushMappedBufferRange
    {TGLResolver::Plain, 409, 3, 412, 0},  // BindBufferRange
    {TGLResolver::Plain, 412, 2, 414, 0},  // BindBufferOffset
    {TGLResolver::Plain, 414, 3, 417, 0},  // BindBufferBase
    {TGLResolver::Plain, 417, 1, 418, 0},  // TransformFeedbackAttribs
    {TGLResolver::Plain, 418, 2, 420, 0},  // TransformFeedbackVaryings
    {TGLResolver::Vendor, 420, 1, 421, 0},  // TransformFeedbackVaryingsNV
    {TGLResolver::Plain, 421, 2, 423, 0},  // GetTransformFeedbackVarying
    {TGLResolver::Plain, 423, 3, 426, 0},  // BeginTransformFeedback
    {TGLResolver::Plain, 426, 3, 429, 0},  // EndTransformFeedback
    {TGLResolver::Plain, 429, 3, 432, 0},  // TexBuffer
    {TGLResolver::Plain, 432, 1, 433, 0},  // ClearBufferiv
    {TGLResolver::Plain, 433, 1, 434, 0},  // ClearBufferuiv
    {TGLResolver::Plain, 434, 1, 435, 0},  // ClearBufferfv
    {TGLResolver::Plain, 435, 1, 436, 0},  // ClearBufferfi
    {TGLResolver::Plain, 436, 1, 437, 0},  // GetStringi
    {TGLResolver::Plain, 437, 1, 438, 0},  // BindVertexArray
    {TGLResolver::Plain, 438, 1, 439, 0},  // DeleteVertexArrays
    {TGLResolver::Plain, 439, 1, 440, 0},  // GenVertexArrays
    {TGLResolver::Plain, 440, 1, 441, 0},  // IsVertexArray
    {TGLResolver::Vendor, 441, 1, 442, 0},  // FlushVertexArrayRangeNV
    {TGLResolver::Vendor, 442, 1, 443, 0},  // VertexArrayRangeNV
    {TGLResolver::Plain, 443, 1, 444, 0},  // GetUniformIndices
    {TGLResolver::Plain, 444, 1, 445, 0},  // GetActiveUniformsiv
    {TGLResolver::Plain, 445, 1, 446, 0},  // GetActiveUniformName
    {TGLResolver::Plain, 446, 1, 447, 0},  // GetUniformBlockIndex
    {TGLResolver::Plain, 447, 1, 448, 0},  // GetActiveUniformBlockiv
    {TGLResolver::Plain, 448, 1, 449, 0},  // GetActiveUniformBlockName
    {TGLResolver::Plain, 449, 1, 450, 0},  // UniformBlockBinding
    {TGLResolver::Plain, 450, 1, 451, 0},  // CopyBufferSubData
    {TGLResolver::Plain, 451, 1, 452, 0},  // UniformBuffer
    {TGLResolver::Plain, 452, 1, 453, 0},  // GetUniformBufferSize
    {TGLResolver::Plain, 453, 1, 454, 0},  // GetUniformOffset
    {TGLResolver::Plain, 454, 2, 456, 0},  // PrimitiveRestartIndex
    {TGLResolver::Plain, 456, 1, 457, 0},  // DrawElementsBaseVertex
    {TGLResolver::Plain, 457, 1, 458, 0},  // DrawRangeElementsBaseVertex
    {TGLResolver::Plain, 458, 1, 459, 0},  // DrawElementsInstancedBaseVertex
    {TGLResolver::Plain, 459, 1, 460, 0},  // MultiDrawElementsBaseVertex
    {TGLResolver::Plain, 460, 3, 463, 0},  // DrawArraysInstanced
    {TGLResolver::Plain, 463, 3, 466, 0},  // DrawElementsInstanced
    {TGLResolver::Plain, 466, 3, 469, 0},  // VertexAttrib1d
    {TGLResolver::Plain, 469, 3, 472, 0},  // VertexAttrib1dv
    {TGLResolver::Plain, 472, 3, 475, 0},  // VertexAttrib1f
    {TGLResolver::Plain, 475, 3, 478, 0},  // VertexAttrib1fv
    {TGLResolver::Plain, 478, 3, 481, 0},  // VertexAttrib1s
    {TGLResolver::Plain, 481, 3, 484, 0},  // VertexAttrib1sv
    {TGLResolver::Plain, 484, 3, 487, 0},  // VertexAttrib2d
    {TGLResolver::Plain, 487, 3, 490, 0},  // VertexAttrib2dv
    {TGLResolver::Plain, 490, 3, 493, 0},  // VertexAttrib2f
    {TGLResolver::Plain, 493, 3, 496, 0},  // VertexAttrib2fv
    {TGLResolver::Plain, 496, 3, 499, 0},  // VertexAttrib2s
    {TGLResolver::Plain, 499, 3, 502, 0},  // VertexAttrib2sv
    {TGLResolver::Plain, 502, 3, 505, 0},  // VertexAttrib3d
    {TGLResolver::Plain, 505, 3, 508, 0},  // VertexAttrib3dv
    {TGLResolver::Plain, 508, 3, 511, 0},  // VertexAttrib3f
    {TGLResolver::Plain, 511, 3, 514, 0},  // VertexAttrib3fv
    {TGLResolver::Plain, 514, 3, 517, 0},  // VertexAttrib3s
    {TGLResolver::Plain, 517, 3, 520, 0},  // VertexAttrib3sv
    {TGLResolver::Plain, 520, 2, 522, 0},  // VertexAttrib4Nbv
    {TGLResolver::Plain, 522, 2, 524, 0},  // VertexAttrib4Niv
    {TGLResolver::Plain, 524, 2, 526, 0},  // VertexAttrib4Nsv
    {TGLResolver::Plain, 526, 2, 528, 0},  // VertexAttrib4Nub
    {TGLResolver::Plain, 528, 2, 530, 0},  // VertexAttrib4Nubv
    {TGLResolver::Plain, 530, 2, 532, 0},  // VertexAttrib4Nuiv
    {TGLResolver::Plain, 532, 2, 534, 0},  // VertexAttrib4Nusv
    {TGLResolver::Plain, 534, 2, 536, 0},  // VertexAttrib4bv
    {TGLResolver::Plain, 536, 3, 539, 0},  // VertexAttrib4d
    {TGLResolver::Plain, 539, 3, 542, 0},  // VertexAttrib4dv
    {TGLResolver::Plain, 542, 3, 545, 0},  // VertexAttrib4f
    {TGLResolver::Plain, 545, 3, 548, 0},  // VertexAttrib4fv
    {TGLResolver::Plain, 548, 2, 550, 0},  // VertexAttrib4iv
    {TGLResolver::Plain, 550, 3, 553, 0},  // VertexAttrib4s
    {TGLResolver::Plain, 553, 3, 556, 0},  // VertexAttrib4sv
    {TGLResolver::Plain, 556, 3, 559, 0},  // VertexAttrib4ubv
    {TGLResolver::Plain, 559, 2, 561, 0},  // VertexAttrib4uiv
    {TGLResolver::Plain, 561, 2, 563, 0},  // VertexAttrib4usv
    {TGLResolver::Plain, 563, 2, 565, 0},  // VertexAttribPointer
    {TGLResolver::Plain, 565, 2, 567, 0},  // EnableVertexAttribArray
    {TGLResolver::Plain, 567, 2, 569, 0},  // DisableVertexAttribArray
    {TGLResolver::Plain, 569, 3, 572, 0},  // GetVertexAttribdv
    {TGLResolver::Plain, 572, 3, 575, 0},  // GetVertexAttribfv
    {TGLResolver::Plain, 575, 3, 578, 0},  // GetVertexAttribiv
    {TGLResolver::Plain, 578, 3, 581, 0},  // GetVertexAttribPointerv
    {TGLResolver::Plain, 581, 2, 583, 0},  // VertexAttribI1i
    {TGLResolver::Plain, 583, 2, 585, 0},  // VertexAttribI2i
    {TGLResolver::Plain, 585, 2, 587, 0},  // VertexAttribI3i
    {TGLResolver::Plain, 587, 2, 589, 0},  // VertexAttribI4i
    {TGLResolver::Plain, 589, 2, 591, 0},  // VertexAttribI1ui
    {TGLResolver::Plain, 591, 2, 593, 0},  // VertexAttribI2ui
    {TGLResolver::Plain, 593, 2, 595, 0},  // VertexAttribI3ui
    {TGLResolver::Plain, 595, 2, 597, 0},  // VertexAttribI4ui
    {TGLResolver::Plain, 597, 2, 599, 0},  // VertexAttribI4iv
    {TGLResolver::Plain, 599, 2, 601, 0},  // VertexAttribI4uiv
    {TGLResolver::Plain, 601, 2, 603, 0},  // VertexAttribI4bv
    {TGLResolver::Plain, 603, 2, 605, 0},  // VertexAttribI4sv
    {TGLResolver::Plain, 605, 2, 607, 0},  // VertexAttribI4ubv
    {TGLResolver::Plain, 607, 2, 609, 0},  // VertexAttribI4usv
    {TGLResolver::Plain, 609, 2, 611, 0},  // VertexAttribIPointer
    {TGLResolver::Plain, 611, 2, 613, 0},  // GetVertexAttribIiv
    {TGLResolver::Plain, 613, 2, 615, 0},  // GetVertexAttribIuiv
    {TGLResolver::Plain, 615, 2, 617, 0},  // Uniform1ui
    {TGLResolver::Plain, 617, 2, 619, 0},  // Uniform2ui
    {TGLResolver::Plain, 619, 2, 621, 0},  // Uniform3ui
    {TGLResolver::Plain, 621, 2, 623, 0},  // Uniform4ui
    {TGLResolver::Plain, 623, 2, 625, 0},  // Uniform1uiv
    {TGLResolver::Plain, 625, 2, 627, 0},  // Uniform2uiv
    {TGLResolver::Plain, 627, 2, 629, 0},  // Uniform3uiv
    {TGLResolver::Plain, 629, 2, 631, 0},  // Uniform4uiv
    {TGLResolver::Plain, 631, 2, 633, 0},  // GetUniformuiv
    {TGLResolver::Plain, 633, 2, 635, 0},  // BindFragDataLocation
    {TGLResolver::Plain, 635, 2, 637, 0},  // GetFragDataLocation
    {TGLResolver::Plain, 637, 1, 638, 0},  // BindFragDataLocationIndexed
    {TGLResolver::Plain, 638, 1, 639, 0},  // GetFragDataIndex
    {TGLResolver::Plain, 639, 2, 641, 0},  // ClampColor
    {TGLResolver::Plain, 641, 1, 642, 0},  // ColorMaski
    {TGLResolver::Plain, 642, 1, 643, 0},  // GetBooleani_v
    {TGLResolver::Plain, 643, 1, 644, 0},  // GetIntegeri_v
    {TGLResolver::Plain, 644, 1, 645, 0},  // Enablei
    {TGLResolver::Plain, 645, 1, 646, 0},  // Disablei
    {TGLResolver::Plain, 646, 1, 647, 0},  // IsEnabledi
    {TGLResolver::Plain, 647, 2, 649, 0},  // VertexAttribDivisor
    {TGLResolver::Plain, 649, 2, 651, 0},  // TexParameterIiv
    {TGLResolver::Plain, 651, 2, 653, 0},  // TexParameterIuiv
    {TGLResolver::Plain, 653, 2, 655, 0},  // GetTexParameterIiv
    {TGLResolver::Plain, 655, 2, 657, 0},  // GetTexParameterIuiv
    {TGLResolver::Plain, 657, 1, 658, 0},  // ClearColorIi
    {TGLResolver::Plain, 658, 1, 659, 0},  // ClearColorIui
    {TGLResolver::Plain, 659, 1, 660, 0},  // PatchParameteri
    {TGLResolver::Plain, 660, 1, 661, 0},  // PatchParameterfv
    {TGLResolver::Vendor, 661, 1, 662, 0},  // BufferAddressRangeNV
    {TGLResolver::Vendor, 662, 1, 663, 0},  // VertexFormatNV
    {TGLResolver::Vendor, 663, 1, 664, 0},  // NormalFormatNV
    {TGLResolver::Vendor, 664, 1, 665, 0},  // ColorFormatNV
    {TGLResolver::Vendor, 665, 1, 666, 0},  // IndexFormatNV
    {TGLResolver::Vendor, 666, 1, 667, 0},  // TexCoordFormatNV
    {TGLResolver::Vendor, 667, 1, 668, 0},  // EdgeFlagFormatNV
    {TGLResolver::Vendor, 668, 1, 669, 0},  // SecondaryColorFormatNV
    {TGLResolver::Vendor, 669, 1, 670, 0},  // FogCoordFormatNV
    {TGLResolver::Vendor, 670, 1, 671, 0},  // VertexAttribFormatNV
    {TGLResolver::Vendor, 671, 1, 672, 0},  // VertexAttribIFormatNV
    {TGLResolver::Vendor, 672, 1, 673, 0},  // GetIntegerui64i_vNV
    {TGLResolver::Vendor, 673, 1, 674, 0},  // MakeBufferResidentNV
    {TGLResolver::Vendor, 674, 1, 675, 0},  // MakeBufferNonResidentNV
    {TGLResolver::Vendor, 675, 1, 676, 0},  // IsBufferResidentNV
    {TGLResolver::Vendor, 676, 1, 677, 0},  // MakeNamedBufferResidentNV
    {TGLResolver::Vendor, 677, 1, 678, 0},  // MakeNamedBufferNonResidentNV
    {TGLResolver::Vendor, 678, 1, 679, 0},  // IsNamedBufferResidentNV
    {TGLResolver::Vendor, 679, 1, 680, 0},  // GetBufferParameterui64vNV
    {TGLResolver::Vendor, 680, 1, 681, 0},  // GetNamedBufferParameterui64vNV
    {TGLResolver::Vendor, 681, 1, 682, 0},  // GetIntegerui64vNV
    {TGLResolver::Vendor, 682, 1, 683, 0},  // Uniformui64NV
    {TGLResolver::Vendor, 683, 1, 684, 0},  // Uniformui64vNV
    {TGLResolver::Vendor, 684, 1, 685, 0},  // GetUniformui64vNV
    {TGLResolver::Vendor, 685, 1, 686, 0},  // ProgramUniformui64NV
    {TGLResolver::Vendor, 686, 1, 687, 0},  // ProgramUniformui64vNV
    {TGLResolver::Plain, 687, 1, 688, 0},  // ClearBufferData
    {TGLResolver::Plain, 688, 1, 689, 0},  // ClearBufferSubData
    {TGLResolver::Plain, 689, 1, 690, 0},  // InvalidateTexSubImage
    {TGLResolver::Plain, 690, 1, 691, 0},  // InvalidateTexImage
    {TGLResolver::Plain, 691, 1, 692, 0},  // InvalidateBufferSubData
    {TGLResolver::Plain, 692, 1, 693, 0},  // InvalidateBufferData
    {TGLResolver::Plain, 693, 1, 694, 0},  // InvalidateFramebuffer
    {TGLResolver::Plain, 694, 1, 695, 0},  // InvalidateSubFramebuffer
    {TGLResolver::Plain, 695, 1, 696, 0},  // MultiDrawArraysIndirect
    {TGLResolver::Plain, 696, 1, 697, 0},  // MultiDrawElementsIndirect
    {TGLResolver::Plain, 697, 1, 698, 0},  // DrawArraysIndirect
    {TGLResolver::Plain, 698, 1, 699, 0},  // DrawElementsIndirect
    {TGLResolver::Plain, 699, 1, 700, 0},  // BindVertexBuffer
    {TGLResolver::Plain, 700, 1, 701, 0},  // VertexAttribFormat
    {TGLResolver::Plain, 701, 1, 702, 0},  // VertexAttribIFormat
    {TGLResolver::Plain, 702, 1, 703, 0},  // VertexAttribLFormat
    {TGLResolver::Plain, 703, 1, 704, 0},  // VertexAttribBinding
    {TGLResolver::Plain, 704, 1, 705, 0},  // VertexBindingDivisor
    {TGLResolver::Plain, 705, 1, 706, 0},  // VertexArrayBindVertexBuffer
    {TGLResolver::Plain, 706, 1, 707, 0},  // VertexArrayVertexAttribFormat
    {TGLResolver::Plain, 707, 1, 708, 0},  // VertexArrayVertexAttribIFormat
    {TGLResolver::Plain, 708, 1, 709, 0},  // VertexArrayVertexAttribLFormat
    {TGLResolver::Plain, 709, 1, 710, 0},  // VertexArrayVertexAttribBinding
    {TGLResolver::Plain, 710, 1, 711, 0},  // VertexArrayVertexBindingDivisor
    {TGLResolver::Plain, 711, 1, 712, 0},  // DeleteObject
    {TGLResolver::Plain, 712, 1, 713, 0},  // GetHandle
    {TGLResolver::Either, 713, 1, 714, 1},  // DetachShader
    {TGLResolver::Either, 715, 1, 716, 1},  // CreateShader
    {TGLResolver::Plain, 717, 1, 718, 0},  // ShaderSource
    {TGLResolver::Plain, 718, 2, 720, 0},  // CompileShader
    {TGLResolver::Either, 720, 1, 721, 1},  // CreateProgram
    {TGLResolver::Either, 722, 1, 723, 1},  // AttachShader
    {TGLResolver::Plain, 724, 2, 726, 0},  // LinkProgram
    {TGLResolver::Either, 726, 1, 727, 1},  // UseProgram
    {TGLResolver::Plain, 728, 2, 730, 0},  // ValidateProgram
    {TGLResolver::Plain, 730, 2, 732, 0},  // Uniform1f
    {TGLResolver::Plain, 732, 2, 734, 0},  // Uniform2f
    {TGLResolver::Plain, 734, 2, 736, 0},  // Uniform3f
    {TGLResolver::Plain, 736, 2, 738, 0},  // Uniform4f
    {TGLResolver::Plain, 738, 2, 740, 0},  // Uniform1i
    {TGLResolver::Plain, 740, 2, 742, 0},  // Uniform2i
    {TGLResolver::Plain, 742, 2, 744, 0},  // Uniform3i
    {TGLResolver::Plain, 744, 2, 746, 0},  // Uniform4i
    {TGLResolver::Plain, 746, 2, 748, 0},  // Uniform1fv
    {TGLResolver::Plain, 748, 2, 750, 0},  // Uniform2fv
    {TGLResolver::Plain, 750, 2, 752, 0},  // Uniform3fv
    {TGLResolver::Plain, 752, 2, 754, 0},  // Uniform4fv
    {TGLResolver::Plain, 754, 2, 756, 0},  // Uniform1iv
    {TGLResolver::Plain, 756, 2, 758, 0},  // Uniform2iv
    {TGLResolver::Plain, 758, 2, 760, 0},  // Uniform3iv
    {TGLResolver::Plain, 760, 2, 762, 0},  // Uniform4iv
    {TGLResolver::Plain, 762, 2, 764, 0},  // UniformMatrix2fv
    {TGLResolver::Plain, 764, 2, 766, 0},  // UniformMatrix3fv
    {TGLResolver::Plain, 766, 2, 768, 0},  // UniformMatrix4fv
    {TGLResolver::Plain, 768, 1, 769, 0},  // GetObjectParameterfv
    {TGLResolver::Plain, 769, 1, 770, 0},  // GetObjectParameteriv
    {TGLResolver::Plain, 770, 1, 771, 0},  // GetInfoLog
    {TGLResolver::Plain, 771, 1, 772, 0},  // GetAttachedObjects
    {TGLResolver::Plain, 772, 2, 774, 0},  // GetUniformLocation
    {TGLResolver::Plain, 774, 2, 776, 0},  // GetActiveUniform
    {TGLResolver::Plain, 776, 2, 778, 0},  // GetUniformfv
    {TGLResolver::Plain, 778, 2, 780, 0},  // GetUniformiv
    {TGLResolver::Plain, 780, 2, 782, 0},  // GetShaderSource
    {TGLResolver::Plain, 782, 2, 784, 0},  // BindAttribLocation
    {TGLResolver::Plain, 784, 2, 786, 0},  // GetActiveAttrib
    {TGLResolver::Plain, 786, 2, 788, 0},  // GetAttribLocation
    {TGLResolver::Plain, 788, 1, 789, 0},  // DeleteShader
    {TGLResolver::Plain, 789, 1, 790, 0},  // DeleteProgram
    {TGLResolver::Either, 790, 1, 791, 1},  // GetShaderiv
    {TGLResolver::Either, 792, 2, 794, 1},  // GetProgramiv
    {TGLResolver::Plain, 795, 1, 796, 0},  // GetShaderInfoLog
    {TGLResolver::Plain, 796, 1, 797, 0},  // GetProgramInfoLog
    {TGLResolver::Plain, 797, 1, 798, 0},  // GetAttachedShaders
    {TGLResolver::Plain, 798, 1, 799, 0},  // IsShader
    {TGLResolver::Plain, 799, 3, 802, 0},  // IsProgram
    {TGLResolver::Plain, 802, 1, 803, 0},  // UniformMatrix2x3fv
    {TGLResolver::Plain, 803, 1, 804, 0},  // UniformMatrix3x2fv
    {TGLResolver::Plain, 804, 1, 805, 0},  // UniformMatrix2x4fv
    {TGLResolver::Plain, 805, 1, 806, 0},  // UniformMatrix4x2fv
    {TGLResolver::Plain, 806, 1, 807, 0},  // UniformMatrix3x4fv
    {TGLResolver::Plain, 807, 1, 808, 0},  // UniformMatrix4x3fv
    {TGLResolver::Plain, 808, 1, 809, 0},  // Uniform1d
    {TGLResolver::Plain, 809, 1, 810, 0},  // Uniform2d
    {TGLResolver::Plain, 810, 1, 811, 0},  // Uniform3d
    {TGLResolver::Plain, 811, 1, 812, 0},  // Uniform4d
    {TGLResolver::Plain, 812, 1, 813, 0},  // Uniform1dv
    {TGLResolver::Plain, 813, 1, 814, 0},  // Uniform2dv
    {TGLResolver::Plain, 814, 1, 815, 0},  // Uniform3dv
    {TGLResolver::Plain, 815, 1, 816, 0},  // Uniform4dv
    {TGLResolver::Plain, 816, 1, 817, 0},  // UniformMatrix2dv
    {TGLResolver::Plain, 817, 1, 818, 0},  // UniformMatrix3dv
    {TGLResolver::Plain, 818, 1, 819, 0},  // UniformMatrix4dv
    {TGLResolver::Plain, 819, 1, 820, 0},  // UniformMatrix2x3dv
    {TGLResolver::Plain, 820, 1, 821, 0},  // UniformMatrix3x2dv
    {TGLResolver::Plain, 821, 1, 822, 0},  // UniformMatrix2x4dv
    {TGLResolver::Plain, 822, 1, 823, 0},  // UniformMatrix4x2dv
    {TGLResolver::Plain, 823, 1, 824, 0},  // UniformMatrix3x4dv
    {TGLResolver::Plain, 824, 1, 825, 0},  // UniformMatrix4x3dv
    {TGLResolver::Plain, 825, 1, 826, 0},  // GetUniformdv
    {TGLResolver::Plain, 826, 1, 827, 0},  // GetSubroutineUniformLocation
    {TGLResolver::Plain, 827, 1, 828, 0},  // GetSubroutineIndex
    {TGLResolver::Plain, 828, 1, 829, 0},  // UniformSubroutinesuiv
    {TGLResolver::Plain, 829, 1, 830, 0},  // GetUniformSubroutineuiv
    {TGLResolver::Plain, 830, 1, 831, 0},  // GetProgramStageiv
    {TGLResolver::Plain, 831, 1, 832, 0},  // ActiveVarying
    {TGLResolver::Plain, 832, 1, 833, 0},  // GetVaryingLocation
    {TGLResolver::Plain, 833, 1, 834, 0},  // GetActiveVarying
    {TGLResolver::Plain, 834, 1, 835, 0},  // ProgramBinary
    {TGLResolver::Plain, 835, 1, 836, 0},  // GetProgramBinary
    {TGLResolver::Plain, 836, 1, 837, 0},  // UseProgramStages
    {TGLResolver::Plain, 837, 1, 838, 0},  // ActiveShaderProgram
    {TGLResolver::Plain, 838, 1, 839, 0},  // CreateShaderProgramv
    {TGLResolver::Plain, 839, 1, 840, 0},  // BindProgramPipeline
    {TGLResolver::Plain, 840, 1, 841, 0},  // DeleteProgramPipelines
    {TGLResolver::Plain, 841, 1, 842, 0},  // GenProgramPipelines
    {TGLResolver::Plain, 842, 1, 843, 0},  // IsProgramPipeline
    {TGLResolver::Plain, 843, 1, 844, 0},  // GetProgramPipelineiv
    {TGLResolver::Plain, 844, 1, 845, 0},  // ValidateProgramPipeline
    {TGLResolver::Plain, 845, 2, 847, 0},  // ProgramUniform1i
    {TGLResolver::Plain, 847, 2, 849, 0},  // ProgramUniform2i
    {TGLResolver::Plain, 849, 2, 851, 0},  // ProgramUniform3i
    {TGLResolver::Plain, 851, 2, 853, 0},  // ProgramUniform4i
    {TGLResolver::Plain, 853, 2, 855, 0},  // ProgramUniform1iv
    {TGLResolver::Plain, 855, 2, 857, 0},  // ProgramUniform2iv
    {TGLResolver::Plain, 857, 2, 859, 0},  // ProgramUniform3iv
    {TGLResolver::Plain, 859, 2, 861, 0},  // ProgramUniform4iv
    {TGLResolver::Plain, 861, 2, 863, 0},  // ProgramUniform1f
    {TGLResolver::Plain, 863, 2, 865, 0},  // ProgramUniform2f
    {TGLResolver::Plain, 865, 2, 867, 0},  // ProgramUniform3f
    {TGLResolver::Plain, 867, 2, 869, 0},  // ProgramUniform4f
    {TGLResolver::Plain, 869, 2, 871, 0},  // ProgramUniform1fv
    {TGLResolver::Plain, 871, 2, 873, 0},  // ProgramUniform2fv
    {TGLResolver::Plain, 873, 2, 875, 0},  // ProgramUniform3fv
    {TGLResolver::Plain, 875, 2, 877, 0},  // ProgramUniform4fv
    {TGLResolver::Plain, 877, 2, 879, 0},  // ProgramUniformMatrix2fv
    {TGLResolver::Plain, 879, 2, 881, 0},  // ProgramUniformMatrix3fv
    {TGLResolver::Plain, 881, 2, 883, 0},  // ProgramUniformMatrix4fv
    {TGLResolver::Plain, 883, 2, 885, 0},  // ProgramUniformMatrix2x3fv
    {TGLResolver::Plain, 885, 2, 887, 0},  // ProgramUniformMatrix3x2fv
    {TGLResolver::Plain, 887, 2, 889, 0},  // ProgramUniformMatrix2x4fv
    {TGLResolver::Plain, 889, 2, 891, 0},  // ProgramUniformMatrix4x2fv
    {TGLResolver::Plain, 891, 2, 893, 0},  // ProgramUniformMatrix3x4fv
    {TGLResolver::Plain, 893, 2, 895, 0},  // ProgramUniformMatrix4x3fv
    {TGLResolver::Plain, 895, 1, 896, 0},  // GetProgramPipelineInfoLog
    {TGLResolver::Plain, 896, 1, 897, 0},  // DispatchCompute
    {TGLResolver::Plain, 897, 1, 898, 0},  // DispatchComputeIndirect
    {TGLResolver::Plain, 898, 1, 899, 0},  // ShaderStorageBlockBinding
    {TGLResolver::Plain, 899, 2, 901, 0},  // IsRenderbuffer
    {TGLResolver::Plain, 901, 2, 903, 0},  // BindRenderbuffer
    {TGLResolver::Plain, 903, 2, 905, 0},  // DeleteRenderbuffers
    {TGLResolver::Plain, 905, 2, 907, 0},  // GenRenderbuffers
    {TGLResolver::Plain, 907, 2, 909, 0},  // RenderbufferStorage
    {TGLResolver::Plain, 909, 2, 911, 0},  // RenderbufferStorageMultisample
    {TGLResolver::Plain, 911, 2, 913, 0},  // GetRenderbufferParameteriv
    {TGLResolver::Plain, 913, 2, 915, 0},  // IsFramebuffer
    {TGLResolver::Plain, 915, 2, 917, 0},  // BindFramebuffer
    {TGLResolver::Plain, 917, 2, 919, 0},  // DeleteFramebuffers
    {TGLResolver::Plain, 919, 2, 921, 0},  // GenFramebuffers
    {TGLResolver::Plain, 921, 2, 923, 0},  // CheckFramebufferStatus
    {TGLResolver::Plain, 923, 3, 926, 0},  // FramebufferTexture
    {TGLResolver::Plain, 926, 2, 928, 0},  // FramebufferTexture1D
    {TGLResolver::Plain, 928, 2, 930, 0},  // FramebufferTexture2D
    {TGLResolver::Plain, 930, 2, 932, 0},  // FramebufferTexture3D
    {TGLResolver::Plain, 932, 3, 935, 0},  // FramebufferTextureLayer
    {TGLResolver::Plain, 935, 2, 937, 0},  // FramebufferTextureFace
    {TGLResolver::Plain, 937, 2, 939, 0},  // FramebufferRenderbuffer
    {TGLResolver::Plain, 939, 2, 941, 0},  // GetFramebufferAttachmentParameteriv
    {TGLResolver::Plain, 941, 2, 943, 0},  // BlitFramebuffer
    {TGLResolver::Plain, 943, 2, 945, 0},  // GenerateMipmap
    {TGLResolver::Plain, 945, 1, 946, 0},  // FramebufferParameteri
    {TGLResolver::Plain, 946, 1, 947, 0},  // GetFramebufferParameteriv
    {TGLResolver::Plain, 947, 1, 948, 0},  // GetNamedFramebufferParameteriv
    {TGLResolver::Plain, 948, 2, 950, 0},  // GenQueries
    {TGLResolver::Plain, 950, 2, 952, 0},  // DeleteQueries
    {TGLResolver::Plain, 952, 2, 954, 0},  // IsQuery
    {TGLResolver::Plain, 954, 2, 956, 0},  // BeginQuery
    {TGLResolver::Plain, 956, 2, 958, 0},  // EndQuery
    {TGLResolver::Plain, 958, 2, 960, 0},  // GetQueryiv
    {TGLResolver::Plain, 960, 2, 962, 0},  // GetQueryObjectiv
    {TGLResolver::Plain, 962, 2, 964, 0},  // GetQueryObjectuiv
    {TGLResolver::Plain, 964, 1, 965, 0},  // QueryCounter
    {TGLResolver::Plain, 965, 2, 967, 0},  // GetQueryObjecti64v
    {TGLResolver::Plain, 967, 2, 969, 0},  // GetQueryObjectui64v
    {TGLResolver::Plain, 969, 1, 970, 0},  // GetInternalformativ
    {TGLResolver::Plain, 970, 1, 971, 0},  // GetProgramInterfaceiv
    {TGLResolver::Plain, 971, 1, 972, 0},  // GetProgramResourceIndex
    {TGLResolver::Plain, 972, 1, 973, 0},  // GetProgramResourceName
    {TGLResolver::Plain, 973, 1, 974, 0},  // GetProgramResourceiv
    {TGLResolver::Plain, 974, 1, 975, 0},  // GetProgramResourceLocation
    {TGLResolver::Plain, 975, 1, 976, 0},  // GetProgramResourceLocationIndex
    {TGLResolver::Plain, 976, 2, 978, 0},  // ActiveTexture
    {TGLResolver::Plain, 978, 2, 980, 0},  // ClientActiveTexture
    {TGLResolver::Plain, 980, 2, 982, 0},  // SampleCoverage
    {TGLResolver::Plain, 982, 2, 984, 0},  // CompressedTexImage1D
    {TGLResolver::Plain, 984, 2, 986, 0},  // CompressedTexImage2D
    {TGLResolver::Plain, 986, 2, 988, 0},  // CompressedTexImage3D
    {TGLResolver::Plain, 988, 2, 990, 0},  // CompressedTexSubImage1D
    {TGLResolver::Plain, 990, 2, 992, 0},  // CompressedTexSubImage2D
    {TGLResolver::Plain, 992, 2, 994, 0},  // CompressedTexSubImage3D
    {TGLResolver::Plain, 994, 2, 996, 0},  // GetCompressedTexImage
    {TGLResolver::Plain, 996, 2, 998, 0},  // MultiTexCoord1d
    {TGLResolver::Plain, 998, 2, 1000, 0},  // MultiTexCoord1dv
    {TGLResolver::Plain, 1000, 2, 1002, 0},  // MultiTexCoord1f
    {TGLResolver::Plain, 1002, 2, 1004, 0},  // MultiTexCoord1fv
    {TGLResolver::Plain, 1004, 2, 1006, 0},  // MultiTexCoord1i
    {TGLResolver::Plain, 1006, 2, 1008, 0},  // MultiTexCoord1iv
    {TGLResolver::Plain, 1008, 2, 1010, 0},  // MultiTexCoord1s
    {TGLResolver::Plain, 1010, 2, 1012, 0},  // MultiTexCoord1sv
    {TGLResolver::Plain, 1012, 2, 1014, 0},  // MultiTexCoord2d
    {TGLResolver::Plain, 1014, 2, 1016, 0},  // MultiTexCoord2dv
    {TGLResolver::Plain, 1016, 2, 1018, 0},  // MultiTexCoord2f
    {TGLResolver::Plain, 1018, 2, 1020, 0},  // MultiTexCoord2fv
    {TGLResolver::Plain, 1020, 2, 1022, 0},  // MultiTexCoord2i
    {TGLResolver::Plain, 1022, 2, 1024, 0},  // MultiTexCoord2iv
    {TGLResolver::Plain, 1024, 2, 1026, 0},  // MultiTexCoord2s
    {TGLResolver::Plain, 1026, 2, 1028, 0},  // MultiTexCoord2sv
    {TGLResolver::Plain, 1028, 2, 1030, 0},  // MultiTexCoord3d
    {TGLResolver::Plain, 1030, 2, 1032, 0},  // MultiTexCoord3dv
    {TGLResolver::Plain, 1032, 2, 1034, 0},  // MultiTexCoord3f
    {TGLResolver::Plain, 1034, 2, 1036, 0},  // MultiTexCoord3fv
    {TGLResolver::Plain, 1036, 2, 1038, 0},  // MultiTexCoord3i
    {TGLResolver::Plain, 1038, 2, 1040, 0},  // MultiTexCoord3iv
    {TGLResolver::Plain, 1040, 2, 1042, 0},  // MultiTexCoord3s
    {TGLResolver::Plain, 1042, 2, 1044, 0},  // MultiTexCoord3sv
    {TGLResolver::Plain, 1044, 2, 1046, 0},  // MultiTexCoord4d
    {TGLResolver::Plain, 1046, 2, 1048, 0},  // MultiTexCoord4dv
    {TGLResolver::Plain, 1048, 2, 1050, 0},  // MultiTexCoord4f
    {TGLResolver::Plain, 1050, 2, 1052, 0},  // MultiTexCoord4fv
    {TGLResolver::Plain, 1052, 2, 1054, 0},  // MultiTexCoord4i
    {TGLResolver::Plain, 1054, 2, 1056, 0},  // MultiTexCoord4iv
    {TGLResolver::Plain, 1056, 2, 1058, 0},  // MultiTexCoord4s
    {TGLResolver::Plain, 1058, 2, 1060, 0},  // MultiTexCoord4sv
    {TGLResolver::Plain, 1060, 1, 1061, 0},  // GetInteger64i_v
    {TGLResolver::Plain, 1061, 1, 1062, 0},  // GetBufferParameteri64v
    {TGLResolver::Plain, 1062, 3, 1065, 0},  // ProgramParameteri
    {TGLResolver::Plain, 1065, 1, 1066, 0},  // ProgramString
    {TGLResolver::Plain, 1066, 2, 1068, 0},  // BindProgram
    {TGLResolver::Plain, 1068, 2, 1070, 0},  // DeletePrograms
    {TGLResolver::Plain, 1070, 2, 1072, 0},  // GenPrograms
    {TGLResolver::Plain, 1072, 1, 1073, 0},  // ProgramEnvParameter4d
    {TGLResolver::Plain, 1073, 1, 1074, 0},  // ProgramEnvParameter4dv
    {TGLResolver::Plain, 1074, 1, 1075, 0},  // ProgramEnvParameter4f
    {TGLResolver::Plain, 1075, 1, 1076, 0},  // ProgramEnvParameter4fv
    {TGLResolver::Plain, 1076, 1, 1077, 0},  // ProgramLocalParameter4d
    {TGLResolver::Plain, 1077, 1, 1078, 0},  // ProgramLocalParameter4dv
    {TGLResolver::Plain, 1078, 1, 1079, 0},  // ProgramLocalParameter4f
    {TGLResolver::Plain, 1079, 1, 1080, 0},  // ProgramLocalParameter4fv
    {TGLResolver::Plain, 1080, 1, 1081, 0},  // GetProgramEnvParameterdv
    {TGLResolver::Plain, 1081, 1, 1082, 0},  // GetProgramEnvParameterfv
    {TGLResolver::Plain, 1082, 1, 1083, 0},  // GetProgramLocalParameterdv
    {TGLResolver::Plain, 1083, 1, 1084, 0},  // GetProgramLocalParameterfv
    {TGLResolver::Plain, 1084, 1, 1085, 0},  // TexImage2DMultisample
    {TGLResolver::Plain, 1085, 1, 1086, 0},  // TexImage3DMultisample
    {TGLResolver::Plain, 1086, 1, 1087, 0},  // GetMultisamplefv
    {TGLResolver::Plain, 1087, 1, 1088, 0},  // SampleMaski
    {TGLResolver::Plain, 1088, 1, 1089, 0},  // ProvokingVertex
    {TGLResolver::Plain, 1089, 1, 1090, 0},  // FenceSync
    {TGLResolver::Plain, 1090, 1, 1091, 0},  // IsSync
    {TGLResolver::Plain, 1091, 1, 1092, 0},  // DeleteSync
    {TGLResolver::Plain, 1092, 1, 1093, 0},  // ClientWaitSync
    {TGLResolver::Plain, 1093, 1, 1094, 0},  // WaitSync
    {TGLResolver::Plain, 1094, 1, 1095, 0},  // GetInteger64v
    {TGLResolver::Plain, 1095, 1, 1096, 0},  // GetSynciv
    {TGLResolver::Plain, 1096, 2, 1098, 0},  // BlendEquationi
    {TGLResolver::Plain, 1098, 2, 1100, 0},  // BlendEquationSeparatei
    {TGLResolver::Plain, 1100, 2, 1102, 0},  // BlendFunci
    {TGLResolver::Plain, 1102, 2, 1104, 0},  // BlendFuncSeparatei
    {TGLResolver::Plain, 1104, 2, 1106, 0},  // MinSampleShading
    {TGLResolver::Plain, 1106, 1, 1107, 0},  // GenSamplers
    {TGLResolver::Plain, 1107, 1, 1108, 0},  // DeleteSamplers
    {TGLResolver::Plain, 1108, 1, 1109, 0},  // IsSampler
    {TGLResolver::Plain, 1109, 1, 1110, 0},  // BindSampler
    {TGLResolver::Plain, 1110, 1, 1111, 0},  // SamplerParameteri
    {TGLResolver::Plain, 1111, 1, 1112, 0},  // SamplerParameteriv
    {TGLResolver::Plain, 1112, 1, 1113, 0},  // SamplerParameterf
    {TGLResolver::Plain, 1113, 1, 1114, 0},  // SamplerParameterfv
    {TGLResolver::Plain, 1114, 1, 1115, 0},  // SamplerParameterIiv
    {TGLResolver::Plain, 1115, 1, 1116, 0},  // SamplerParameterIuiv
    {TGLResolver::Plain, 1116, 1, 1117, 0},  // GetSamplerParameteriv
    {TGLResolver::Plain, 1117, 1, 1118, 0},  // GetSamplerParameterIiv
    {TGLResolver::Plain, 1118, 1, 1119, 0},  // GetSamplerParameterfv
    {TGLResolver::Plain, 1119, 1, 1120, 0},  // GetSamplerParameterIuiv
    {TGLResolver::Plain, 1120, 2, 1122, 0},  // CopyImageSubData
    {TGLResolver::Plain, 1122, 1, 1123, 0},  // TexBufferRange
    {TGLResolver::Plain, 1123, 1, 1124, 0},  // TextureBufferRange
    {TGLResolver::Plain, 1124, 1, 1125, 0},  // TexStorage2DMultisample
    {TGLResolver::Plain, 1125, 1, 1126, 0},  // TexStorage3DMultisample
    {TGLResolver::Plain, 1126, 1, 1127, 0},  // TextureStorage2DMultisample
    {TGLResolver::Plain, 1127, 1, 1128, 0},  // TextureStorage3DMultisample
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BufferStorage
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // ClearTexImage
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // ClearTexSubImage
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindBuffersBase
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindBuffersRange
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindTextures
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindSamplers
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindImageTextures
    {TGLResolver::Plain, 1128, 0, 1128, 0},  // BindVertexBuffers
    {TGLResolver::Plain, 1128, 1, 1129, 0},  // TextureView
    {TGLResolver::Plain, 1129, 1, 1130, 0},  // ClientAttribDefault
    {TGLResolver::Plain, 1130, 1, 1131, 0},  // PushClientAttribDefault
    {TGLResolver::Plain, 1131, 1, 1132, 0},  // TextureParameterf
    {TGLResolver::Plain, 1132, 1, 1133, 0},  // TextureParameterfv
    {TGLResolver::Plain, 1133, 1, 1134, 0},  // TextureParameteri
    {TGLResolver::Plain, 1134, 1, 1135, 0},  // TextureParameteriv
    {TGLResolver::Plain, 1135, 1, 1136, 0},  // TextureImage1D
    {TGLResolver::Plain, 1136, 1, 1137, 0},  // TextureImage2D
    {TGLResolver::Plain, 1137, 1, 1138, 0},  // TextureSubImage1D
    {TGLResolver::Plain, 1138, 1, 1139, 0},  // TextureSubImage2D
    {TGLResolver::Plain, 1139, 1, 1140, 0},  // CopyTextureImage1D
    {TGLResolver::Plain, 1140, 1, 1141, 0},  // CopyTextureImage2D
    {TGLResolver::Plain, 1141, 1, 1142, 0},  // CopyTextureSubImage1D
    {TGLResolver::Plain, 1142, 1, 1143, 0},  // CopyTextureSubImage2D
    {TGLResolver::Plain, 1143, 1, 1144, 0},  // GetTextureImage
    {TGLResolver::Plain, 1144, 1, 1145, 0},  // GetTextureParameterfv
    {TGLResolver::Plain, 1145, 1, 1146, 0},  // GetTextureParameteriv
    {TGLResolver::Plain, 1146, 1, 1147, 0},  // GetTextureLevelParameterfv
    {TGLResolver::Plain, 1147, 1, 1148, 0},  // GetTextureLevelParameteriv
    {TGLResolver::Plain, 1148, 1, 1149, 0},  // TextureImage3D
    {TGLResolver::Plain, 1149, 1, 1150, 0},  // TextureSubImage3D
    {TGLResolver::Plain, 1150, 1, 1151, 0},  // CopyTextureSubImage3D
    {TGLResolver::Plain, 1151, 1, 1152, 0},  // BindMultiTexture
    {TGLResolver::Plain, 1152, 1, 1153, 0},  // MultiTexCoordPointer
    {TGLResolver::Plain, 1153, 1, 1154, 0},  // MultiTexEnvf
    {TGLResolver::Plain, 1154, 1, 1155, 0},  // MultiTexEnvfv
    {TGLResolver::Plain, 1155, 1, 1156, 0},  // MultiTexEnvi
    {TGLResolver::Plain, 1156, 1, 1157, 0},  // MultiTexEnviv
    {TGLResolver::Plain, 1157, 1, 1158, 0},  // MultiTexGend
    {TGLResolver::Plain, 1158, 1, 1159, 0},  // MultiTexGendv
    {TGLResolver::Plain, 1159, 1, 1160, 0},  // MultiTexGenf
    {TGLResolver::Plain, 1160, 1, 1161, 0},  // MultiTexGenfv
    {TGLResolver::Plain, 1161, 1, 1162, 0},  // MultiTexGeni
    {TGLResolver::Plain, 1162, 1, 1163, 0},  // MultiTexGeniv
    {TGLResolver::Plain, 1163, 1, 1164, 0},  // GetMultiTexEnvfv
    {TGLResolver::Plain, 1164, 1, 1165, 0},  // GetMultiTexEnviv
    {TGLResolver::Plain, 1165, 1, 1166, 0},  // GetMultiTexGendv
    {TGLResolver::Plain, 1166, 1, 1167, 0},  // GetMultiTexGenfv
    {TGLResolver::Plain, 1167, 1, 1168, 0},  // GetMultiTexGeniv
    {TGLResolver::Plain, 1168, 1, 1169, 0},  // MultiTexParameteri
    {TGLResolver::Plain, 1169, 1, 1170, 0},  // MultiTexParameteriv
    {TGLResolver::Plain, 1170, 1, 1171, 0},  // MultiTexParameterf
    {TGLResolver::Plain, 1171, 1, 1172, 0},  // MultiTexParameterfv
    {TGLResolver::Plain, 1172, 1, 1173, 0},  // MultiTexImage1D
    {TGLResolver::Plain, 1173, 1, 1174, 0},  // MultiTexImage2D
    {TGLResolver::Plain, 1174, 1, 1175, 0},  // MultiTexSubImage1D
    {TGLResolver::Plain, 1175, 1, 1176, 0},  // MultiTexSubImage2D
    {TGLResolver::Plain, 1176, 1, 1177, 0},  // CopyMultiTexImage1D
    {TGLResolver::Plain, 1177, 1, 1178, 0},  // CopyMultiTexImage2D
    {TGLResolver::Plain, 1178, 1, 1179, 0},  // CopyMultiTexSubImage1D
    {TGLResolver::Plain, 1179, 1, 1180, 0},  // CopyMultiTexSubImage2D
    {TGLResolver::Plain, 1180, 1, 1181, 0},  // GetMultiTexImage
    {TGLResolver::Plain, 1181, 1, 1182, 0},  // GetMultiTexParameterfv
    {TGLResolver::Plain, 1182, 1, 1183, 0},  // GetMultiTexParameteriv
    {TGLResolver::Plain, 1183, 1, 1184, 0},  // GetMultiTexLevelParameterfv
    {TGLResolver::Plain, 1184, 1, 1185, 0},  // GetMultiTexLevelParameteriv
    {TGLResolver::Plain, 1185, 1, 1186, 0},  // MultiTexImage3D
    {TGLResolver::Plain, 1186, 1, 1187, 0},  // MultiTexSubImage3D
    {TGLResolver::Plain, 1187, 1, 1188, 0},  // CopyMultiTexSubImage3D
    {TGLResolver::Plain, 1188, 1, 1189, 0},  // EnableClientStateIndexed
    {TGLResolver::Plain, 1189, 1, 1190, 0},  // DisableClientStateIndexed
    {TGLResolver::Plain, 1190, 1, 1191, 0},  // GetFloatIndexedv
    {TGLResolver::Plain, 1191, 1, 1192, 0},  // GetDoubleIndexedv
    {TGLResolver::Plain, 1192, 1, 1193, 0},  // GetPointerIndexedv
    {TGLResolver::Plain, 1193, 1, 1194, 0},  // EnableIndexed
    {TGLResolver::Plain, 1194, 1, 1195, 0},  // DisableIndexed
    {TGLResolver::Plain, 1195, 1, 1196, 0},  // IsEnabledIndexed
    {TGLResolver::Plain, 1196, 1, 1197, 0},  // GetIntegerIndexedv
    {TGLResolver::Plain, 1197, 1, 1198, 0},  // GetBooleanIndexedv
    {TGLResolver::Plain, 1198, 1, 1199, 0},  // CompressedTextureImage3D
    {TGLResolver::Plain, 1199, 1, 1200, 0},  // CompressedTextureImage2D
    {TGLResolver::Plain, 1200, 1, 1201, 0},  // CompressedTextureImage1D
    {TGLResolver::Plain, 1201, 1, 1202, 0},  // CompressedTextureSubImage3D
    {TGLResolver::Plain, 1202, 1, 1203, 0},  // CompressedTextureSubImage2D
    {TGLResolver::Plain, 1203, 1, 1204, 0},  // CompressedTextureSubImage1D
    {TGLResolver::Plain, 1204, 1, 1205, 0},  // GetCompressedTextureImage
    {TGLResolver::Plain, 1205, 1, 1206, 0},  // CompressedMultiTexImage3D
    {TGLResolver::Plain, 1206, 1, 1207, 0},  // CompressedMultiTexImage2D
    {TGLResolver::Plain, 1207, 1, 1208, 0},  // CompressedMultiTexImage1D
    {TGLResolver::Plain, 1208, 1, 1209, 0},  // CompressedMultiTexSubImage3D
    {TGLResolver::Plain, 1209, 1, 1210, 0},  // CompressedMultiTexSubImage2D
    {TGLResolver::Plain, 1210, 1, 1211, 0},  // CompressedMultiTexSubImage1D
    {TGLResolver::Plain, 1211, 1, 1212, 0},  // GetCompressedMultiTexImage
    {TGLResolver::Plain, 1212, 1, 1213, 0},  // MatrixLoadTransposef
    {TGLResolver::Plain, 1213, 1, 1214, 0},  // MatrixLoadTransposed
    {TGLResolver::Plain, 1214, 1, 1215, 0},  // MatrixMultTransposef
    {TGLResolver::Plain, 1215, 1, 1216, 0},  // MatrixMultTransposed
    {TGLResolver::Plain, 1216, 1, 1217, 0},  // NamedBufferData
    {TGLResolver::Plain, 1217, 1, 1218, 0},  // NamedBufferSubData
    {TGLResolver::Plain, 1218, 1, 1219, 0},  // MapNamedBuffer
    {TGLResolver::Plain, 1219, 1, 1220, 0},  // UnmapNamedBuffer
    {TGLResolver::Plain, 1220, 1, 1221, 0},  // GetNamedBufferParameteriv
    {TGLResolver::Plain, 1221, 1, 1222, 0},  // GetNamedBufferPointerv
    {TGLResolver::Plain, 1222, 1, 1223, 0},  // GetNamedBufferSubData
    {TGLResolver::Plain, 1223, 1, 1224, 0},  // TextureBuffer
    {TGLResolver::Plain, 1224, 1, 1225, 0},  // MultiTexBuffer
    {TGLResolver::Plain, 1225, 1, 1226, 0},  // TextureParameterIiv
    {TGLResolver::Plain, 1226, 1, 1227, 0},  // TextureParameterIuiv
    {TGLResolver::Plain, 1227, 1, 1228, 0},  // GetTextureParameterIiv
    {TGLResolver::Plain, 1228, 1, 1229, 0},  // GetTextureParameterIuiv
    {TGLResolver::Plain, 1229, 1, 1230, 0},  // MultiTexParameterIiv
    {TGLResolver::Plain, 1230, 1, 1231, 0},  // MultiTexParameterIuiv
    {TGLResolver::Plain, 1231, 1, 1232, 0},  // GetMultiTexParameterIiv
    {TGLResolver::Plain, 1232, 1, 1233, 0},  // GetMultiTexParameterIuiv
    {TGLResolver::Plain, 1233, 2, 1235, 0},  // ProgramUniform1ui
    {TGLResolver::Plain, 1235, 2, 1237, 0},  // ProgramUniform2ui
    {TGLResolver::Plain, 1237, 2, 1239, 0},  // ProgramUniform3ui
    {TGLResolver::Plain, 1239, 2, 1241, 0},  // ProgramUniform4ui
    {TGLResolver::Plain, 1241, 2, 1243, 0},  // ProgramUniform1uiv
    {TGLResolver::Plain, 1243, 2, 1245, 0},  // ProgramUniform2uiv
    {TGLResolver::Plain, 1245, 2, 1247, 0},  // ProgramUniform3uiv
    {TGLResolver::Plain, 1247, 2, 1249, 0},  // ProgramUniform4uiv
    {TGLResolver::Plain, 1249, 1, 1250, 0},  // NamedProgramLocalParameters4fv
    {TGLResolver::Plain, 1250, 1, 1251, 0},  // NamedProgramLocalParameterI4i
    {TGLResolver::Plain, 1251, 1, 1252, 0},  // NamedProgramLocalParameterI4iv
    {TGLResolver::Plain, 1252, 1, 1253, 0},  // NamedProgramLocalParametersI4iv
    {TGLResolver::Plain, 1253, 1, 1254, 0},  // NamedProgramLocalParameterI4ui
    {TGLResolver::Plain, 1254, 1, 1255, 0},  // NamedProgramLocalParameterI4uiv
    {TGLResolver::Plain, 1255, 1, 1256, 0},  // NamedProgramLocalParametersI4uiv
    {TGLResolver::Plain, 1256, 1, 1257, 0},  // GetNamedProgramLocalParameterIiv
    {TGLResolver::Plain, 1257, 1, 1258, 0},  // GetNamedProgramLocalParameterIuiv
    {TGLResolver::Plain, 1258, 1, 1259, 0},  // EnableClientStatei
    {TGLResolver::Plain, 1259, 1, 1260, 0},  // DisableClientStatei
    {TGLResolver::Plain, 1260, 2, 1262, 0},  // GetFloati_v
    {TGLResolver::Plain, 1262, 2, 1264, 0},  // GetDoublei_v
    {TGLResolver::Plain, 1264, 1, 1265, 0},  // GetPointeri_v
    {TGLResolver::Plain, 1265, 1, 1266, 0},  // NamedProgramString
    {TGLResolver::Plain, 1266, 1, 1267, 0},  // NamedProgramLocalParameter4d
    {TGLResolver::Plain, 1267, 1, 1268, 0},  // NamedProgramLocalParameter4dv
    {TGLResolver::Plain, 1268, 1, 1269, 0},  // NamedProgramLocalParameter4f
    {TGLResolver::Plain, 1269, 1, 1270, 0},  // NamedProgramLocalParameter4fv
    {TGLResolver::Plain, 1270, 1, 1271, 0},  // GetNamedProgramLocalParameterdv
    {TGLResolver::Plain, 1271, 1, 1272, 0},  // GetNamedProgramLocalParameterfv
    {TGLResolver::Plain, 1272, 1, 1273, 0},  // GetNamedProgramiv
    {TGLResolver::Plain, 1273, 1, 1274, 0},  // GetNamedProgramString
    {TGLResolver::Plain, 1274, 1, 1275, 0},  // NamedRenderbufferStorage
    {TGLResolver::Plain, 1275, 1, 1276, 0},  // GetNamedRenderbufferParameteriv
    {TGLResolver::Plain, 1276, 1, 1277, 0},  // NamedRenderbufferStorageMultisample
    {TGLResolver::Plain, 1277, 1, 1278, 0},  // CheckNamedFramebufferStatus
    {TGLResolver::Plain, 1278, 1, 1279, 0},  // NamedFramebufferTexture1D
    {TGLResolver::Plain, 1279, 1, 1280, 0},  // NamedFramebufferTexture2D
    {TGLResolver::Plain, 1280, 1, 1281, 0},  // NamedFramebufferTexture3D
    {TGLResolver::Plain, 1281, 1, 1282, 0},  // NamedFramebufferRenderbuffer
    {TGLResolver::Plain, 1282, 1, 1283, 0},  // GetNamedFramebufferAttachmentParameteriv
    {TGLResolver::Plain, 1283, 1, 1284, 0},  // GenerateTextureMipmap
    {TGLResolver::Plain, 1284, 1, 1285, 0},  // GenerateMultiTexMipmap
    {TGLResolver::Plain, 1285, 1, 1286, 0},  // FramebufferDrawBuffer
    {TGLResolver::Plain, 1286, 1, 1287, 0},  // FramebufferDrawBuffers
    {TGLResolver::Plain, 1287, 1, 1288, 0},  // FramebufferReadBuffer
    {TGLResolver::Plain, 1288, 1, 1289, 0},  // NamedCopyBufferSubData
    {TGLResolver::Plain, 1289, 1, 1290, 0},  // NamedFramebufferTexture
    {TGLResolver::Plain, 1290, 1, 1291, 0},  // NamedFramebufferTextureLayer
    {TGLResolver::Plain, 1291, 1, 1292, 0},  // NamedFramebufferTextureFace
    {TGLResolver::Plain, 1292, 1, 1293, 0},  // TextureRenderbuffer
    {TGLResolver::Plain, 1293, 1, 1294, 0},  // MultiTexRenderbuffer
    {TGLResolver::Plain, 1294, 1, 1295, 0},  // FrameTerminatorGREMEDY
    {TGLResolver::Plain, 1295, 1, 1296, 0},  // StringMarkerGREMEDY
    {TGLResolver::Vendor, 1296, 1, 1297, 0},  // DebugMessageEnableAMDX
    {TGLResolver::Vendor, 1297, 1, 1298, 0},  // DebugMessageCallbackAMDX
    {TGLResolver::Plain, 1298, 2, 1300, 0},  // DebugMessageControl
    {TGLResolver::Plain, 1300, 2, 1302, 0},  // DebugMessageInsert
    {TGLResolver::Plain, 1302, 2, 1304, 0},  // DebugMessageCallback
    {TGLResolver::Plain, 1304, 1, 1305, 0},  // PushDebugGroup
    {TGLResolver::Plain, 1305, 1, 1306, 0},  // PopDebugGroup
    {TGLResolver::Plain, 1306, 1, 1307, 0},  // ObjectLabel
    {TGLResolver::Plain, 1307, 1, 1308, 0},  // GetObjectLabel
    {TGLResolver::Plain, 1308, 1, 1309, 0},  // ObjectPtrLabel
    {TGLResolver::Plain, 1309, 1, 1310, 0},  // GetObjectPtrLabel
    {TGLResolver::Plain, 1310, 2, 1312, 0},  // GetDebugMessageLog
    {TGLResolver::Plain, 1312, 1, 1313, 0},  // CreateSyncFromCLevent
    {TGLResolver::Vendor, 1313, 1, 1314, 0},  // GenPathsNV
    {TGLResolver::Vendor, 1314, 1, 1315, 0},  // DeletePathsNV
    {TGLResolver::Vendor, 1315, 1, 1316, 0},  // IsPathNV
    {TGLResolver::Vendor, 1316, 1, 1317, 0},  // PathCommandsNV
    {TGLResolver::Vendor, 1317, 1, 1318, 0},  // PathCoordsNV
    {TGLResolver::Vendor, 1318, 1, 1319, 0},  // PathSubCommandsNV
    {TGLResolver::Vendor, 1319, 1, 1320, 0},  // PathSubCoordsNV
    {TGLResolver::Vendor, 1320, 1, 1321, 0},  // PathStringNV
    {TGLResolver::Vendor, 1321, 1, 1322, 0},  // PathGlyphsNV
    {TGLResolver::Vendor, 1322, 1, 1323, 0},  // PathGlyphRangeNV
    {TGLResolver::Vendor, 1323, 1, 1324, 0},  // WeightPathsNV
    {TGLResolver::Vendor, 1324, 1, 1325, 0},  // CopyPathNV
    {TGLResolver::Vendor, 1325, 1, 1326, 0},  // InterpolatePathsNV
    {TGLResolver::Vendor, 1326, 1, 1327, 0},  // TransformPathNV
    {TGLResolver::Vendor, 1327, 1, 1328, 0},  // PathParameterivNV
    {TGLResolver::Vendor, 1328, 1, 1329, 0},  // PathParameteriNV
    {TGLResolver::Vendor, 1329, 1, 1330, 0},  // PathParameterfvNV
    {TGLResolver::Vendor, 1330, 1, 1331, 0},  // PathParameterfNV
    {TGLResolver::Vendor, 1331, 1, 1332, 0},  // PathDashArrayNV
    {TGLResolver::Vendor, 1332, 1, 1333, 0},  // PathStencilFuncNV
    {TGLResolver::Vendor, 1333, 1, 1334, 0},  // PathStencilDepthOffsetNV
    {TGLResolver::Vendor, 1334, 1, 1335, 0},  // StencilFillPathNV
    {TGLResolver::Vendor, 1335, 1, 1336, 0},  // StencilStrokePathNV
    {TGLResolver::Vendor, 1336, 1, 1337, 0},  // StencilFillPathInstancedNV
    {TGLResolver::Vendor, 1337, 1, 1338, 0},  // StencilStrokePathInstancedNV
    {TGLResolver::Vendor, 1338, 1, 1339, 0},  // CoverFillPathNV
    {TGLResolver::Vendor, 1339, 1, 1340, 0},  // CoverStrokePathNV
    {TGLResolver::Vendor, 1340, 1, 1341, 0},  // CoverFillPathInstancedNV
    {TGLResolver::Vendor, 1341, 1, 1342, 0},  // CoverStrokePathInstancedNV
    {TGLResolver::Vendor, 1342, 1, 1343, 0},  // GetPathParameterivNV
    {TGLResolver::Vendor, 1343, 1, 1344, 0},  // GetPathParameterfvNV
    {TGLResolver::Vendor, 1344, 1, 1345, 0},  // GetPathCommandsNV
    {TGLResolver::Vendor, 1345, 1, 1346, 0},  // GetPathCoordsNV
    {TGLResolver::Vendor, 1346, 1, 1347, 0},  // GetPathDashArrayNV
    {TGLResolver::Vendor, 1347, 1, 1348, 0},  // GetPathMetricsNV
    {TGLResolver::Vendor, 1348, 1, 1349, 0},  // GetPathMetricRangeNV
    {TGLResolver::Vendor, 1349, 1, 1350, 0},  // GetPathSpacingNV
    {TGLResolver::Vendor, 1350, 1, 1351, 0},  // IsPointInFillPathNV
    {TGLResolver::Vendor, 1351, 1, 1352, 0},  // IsPointInStrokePathNV
    {TGLResolver::Vendor, 1352, 1, 1353, 0},  // GetPathLengthNV
    {TGLResolver::Vendor, 1353, 1, 1354, 0},  // PointAlongPathNV
    {TGLResolver::Vendor, 1354, 1, 1355, 0},  // PathColorGenNV
    {TGLResolver::Vendor, 1355, 1, 1356, 0},  // PathTexGenNV
    {TGLResolver::Vendor, 1356, 1, 1357, 0},  // GetPathColorGenivNV
    {TGLResolver::Vendor, 1357, 1, 1358, 0},  // GetPathColorGenfvNV
    {TGLResolver::Vendor, 1358, 1, 1359, 0},  // GetPathTexGenivNV
    {TGLResolver::Vendor, 1359, 1, 1360, 0},  // GetPathTexGenfvNV
    {TGLResolver::Vendor, 1360, 1, 1361, 0},  // PathCoverDepthFuncNV
};

}  // namespace gl
