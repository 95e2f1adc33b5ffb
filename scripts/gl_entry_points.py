#!/usr/bin/python3
"""Writes the 3D engine's table of OpenGL entry points from the Khronos
registry (gl.xml, Debian's khronos-api).

    scripts/gl_entry_points.py [--check] [--registry gl.xml] [--out ROOT]

The entries are listed below in their groups; for each one the script finds
its signature in the registry and, for each candidate name (the entry's name
with "gl" in front, then with the suffixes ARB, EXT, NV, ATI and OES), the
OpenGL versions and extensions of the table's flags that provide that name.
A candidate that no flag provides, or whose signature is not the entry's, is
left out: the table never accepts it.  The few names the registry lacks are
given here with their signatures.

It writes three files below ROOT (default: the source tree holding this
script):
  gl/core/gl_entry_points.h          the flags and the typed entry points
  gl/core/gl_entry_points_table.cpp  names, candidates, providers, and one
                                     stub per signature that raises SilentAbort
  tests/gl/support/recording_entry_points.cpp
                                     one recording stub per signature (the
                                     tests' counting table) and one caller per
                                     signature that calls an entry with zeros
With --check nothing is written: the files are compared with the tree and
the exit code is 1 when one differs.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
REGISTRY = '/usr/share/khronos-api/gl.xml'

VERSIONS = ['1_0', '1_1', '1_2', '1_3', '1_4', '1_5', '2_0', '2_1', '3_0', '3_1', '3_2', '3_3', '4_0', '4_1',
            '4_2']

EXTENSIONS = '''
ARB_blend_func_extended ARB_color_buffer_float ARB_compatibility ARB_copy_buffer ARB_depth_buffer_float
ARB_depth_clamp ARB_depth_texture ARB_draw_buffers ARB_draw_buffers_blend ARB_draw_elements_base_vertex
ARB_draw_indirect ARB_draw_instanced ARB_explicit_attrib_location ARB_fragment_coord_conventions
ARB_fragment_program ARB_fragment_program_shadow ARB_fragment_shader ARB_framebuffer_object
ARB_framebuffer_sRGB ARB_geometry_shader4 ARB_gpu_shader_fp64 ARB_gpu_shader5 ARB_half_float_pixel
ARB_half_float_vertex ARB_imaging ARB_instanced_arrays ARB_map_buffer_range ARB_matrix_palette
ARB_multisample ARB_multitexture ARB_occlusion_query ARB_occlusion_query2 ARB_pixel_buffer_object
ARB_point_parameters ARB_point_sprite ARB_provoking_vertex ARB_sample_shading ARB_sampler_objects
ARB_seamless_cube_map ARB_shader_bit_encoding ARB_shader_subroutine ARB_shader_texture_lod
ARB_shading_language_100 ARB_shadow ARB_shadow_ambient ARB_shader_objects ARB_sync ARB_tessellation_shader
ARB_texture_border_clamp ARB_texture_buffer_object ARB_texture_buffer_object_rgb32 ARB_texture_compression
ARB_texture_compression_rgtc ARB_texture_cube_map ARB_texture_cube_map_array ARB_texture_env_add
ARB_texture_env_combine ARB_texture_env_crossbar ARB_texture_env_dot3 ARB_texture_float ARB_texture_gather
ARB_texture_mirrored_repeat ARB_texture_multisample ARB_texture_non_power_of_two ARB_texture_query_lod
ARB_texture_rectangle ARB_texture_rg ARB_texture_rgb10_a2ui ARB_texture_swizzle ARB_timer_query
ARB_transform_feedback2 ARB_transform_feedback3 ARB_transpose_matrix ARB_uniform_buffer_object
ARB_vertex_array_bgra ARB_vertex_array_object ARB_vertex_blend ARB_vertex_buffer_object ARB_vertex_program
ARB_vertex_shader ARB_vertex_type_2_10_10_10_rev ARB_window_pos ARB_texture_compression_bptc
ARB_get_program_binary ARB_separate_shader_objects ARB_shader_stencil_export KHR_debug
ARB_clear_buffer_object ARB_compute_shader ARB_copy_image ARB_debug_group ARB_debug_label ARB_debug_output2
ARB_ES3_compatibility ARB_explicit_uniform_location ARB_fragment_layer_viewport
ARB_framebuffer_no_attachments ARB_internalformat_query2 ARB_invalidate_subdata ARB_multi_draw_indirect
ARB_program_interface_query ARB_shader_image_size ARB_shader_storage_buffer_object ARB_stencil_texturing
ARB_texture_buffer_range ARB_texture_query_levels ARB_texture_storage_multisample ARB_texture_view
ARB_vertex_attrib_binding ARB_robustness_isolation ARB_cl_event _3DFX_multisample _3DFX_tbuffer
_3DFX_texture_compression_FXT1 ATI_draw_buffers ATI_texture_compression_3dc ATI_texture_float
ATI_texture_mirror_once S3_s3tc EXT_abgr EXT_bgra EXT_bindable_uniform EXT_blend_color
EXT_blend_equation_separate EXT_blend_func_separate EXT_blend_logic_op EXT_blend_minmax EXT_blend_subtract
EXT_Cg_shader EXT_clip_volume_hint EXT_compiled_vertex_array EXT_copy_texture EXT_depth_bounds_test
EXT_draw_buffers2 EXT_draw_instanced EXT_draw_range_elements EXT_fog_coord EXT_framebuffer_blit
EXT_framebuffer_multisample EXT_framebuffer_object EXT_framebuffer_sRGB EXT_geometry_shader4
EXT_gpu_program_parameters EXT_gpu_shader4 EXT_multi_draw_arrays EXT_multisample EXT_packed_depth_stencil
EXT_packed_float EXT_packed_pixels EXT_paletted_texture EXT_pixel_buffer_object EXT_polygon_offset
EXT_rescale_normal EXT_secondary_color EXT_separate_specular_color EXT_shadow_funcs
EXT_shared_texture_palette EXT_stencil_clear_tag EXT_stencil_two_side EXT_stencil_wrap EXT_texture3D
EXT_texture_array EXT_texture_buffer_object EXT_texture_compression_latc EXT_texture_compression_rgtc
EXT_texture_compression_s3tc EXT_texture_cube_map EXT_texture_edge_clamp EXT_texture_env_add
EXT_texture_env_combine EXT_texture_env_dot3 EXT_texture_filter_anisotropic EXT_texture_integer
EXT_texture_lod EXT_texture_lod_bias EXT_texture_mirror_clamp EXT_texture_object EXT_texture_rectangle
EXT_texture_sRGB EXT_texture_shared_exponent EXT_timer_query EXT_transform_feedback EXT_vertex_array
EXT_texture_sRGB_decode EXT_direct_state_access EXT_texture_swizzle HP_occlusion_test IBM_rasterpos_clip
KTX_buffer_region MESA_resize_buffers NV_blend_square NV_conditional_render NV_copy_image
NV_depth_buffer_float NV_fence NV_float_buffer NV_fog_distance NV_geometry_program4 NV_light_max_exponent
NV_multisample_filter_hint NV_occlusion_query NV_point_sprite NV_primitive_restart NV_register_combiners
NV_shader_buffer_load NV_texgen_reflection NV_texture_compression_vtc NV_texture_env_combine4
NV_texture_rectangle NV_texture_shader NV_texture_shader2 NV_texture_shader3 NV_transform_feedback
NV_vertex_array_range NV_vertex_array_range2 NV_vertex_buffer_unified_memory NV_vertex_program
SGI_color_matrix SGIS_generate_mipmap SGIS_multisample SGIS_texture_border_clamp SGIS_texture_color_mask
SGIS_texture_edge_clamp SGIS_texture_lod SGIX_depth_texture SGIX_shadow SGIX_shadow_ambient
AMD_vertex_shader_tessellator WIN_swap_hint ATI_meminfo NVX_gpu_memory_info NV_vdpau_interop
NV_path_rendering GREMEDY_frame_terminator GREMEDY_string_marker AMDX_debug_output ARB_debug_output
'''.split()

# The candidate suffixes, in the order a name is tried.
SUFFIXES = ['', 'ARB', 'EXT', 'NV', 'ATI', 'OES']

# Names the registry lacks, with their signatures (return type, parameters)
# and the flags that provide them.
MISSING = {
    'glDebugMessageEnableAMDX': ('void', [('GLenum', 'category'), ('GLenum', 'severity'), ('GLsizei', 'count'),
                                          ('const GLuint *', 'ids'), ('GLboolean', 'enabled')],
                                 ['AMDX_debug_output']),
    'glDebugMessageCallbackAMDX': ('void', [('GLDEBUGPROCAMD', 'callback'), ('void *', 'userParam')],
                                   ['AMDX_debug_output']),
}

# Entries resolved by their first name, then by an older name.
EITHER = {
    'DetachShader': 'DetachObject',
    'CreateShader': 'CreateShaderObject',
    'CreateProgram': 'CreateProgramObject',
    'AttachShader': 'AttachObject',
    'UseProgram': 'UseProgramObject',
    'GetProgramiv': 'GetObjectParameteriv',
    'GetShaderiv': 'GetObjectParameteriv',
}


def words(text):
    return text.split()


def vertex_attribs():
    r = []
    for n in '123':
        for t in ['d', 'dv', 'f', 'fv', 's', 'sv']:
            r.append('VertexAttrib%s%s' % (n, t))
    r += ['VertexAttrib4' + t for t in words('Nbv Niv Nsv Nub Nubv Nuiv Nusv bv d dv f fv iv s sv ubv uiv usv')]
    r += words('VertexAttribPointer EnableVertexAttribArray DisableVertexAttribArray GetVertexAttribdv '
               'GetVertexAttribfv GetVertexAttribiv GetVertexAttribPointerv')
    r += ['VertexAttribI' + t for t in words('1i 2i 3i 4i 1ui 2ui 3ui 4ui 4iv 4uiv 4bv 4sv 4ubv 4usv')]
    r += words('VertexAttribIPointer GetVertexAttribIiv GetVertexAttribIuiv')
    return r


def uniforms(prefix, kinds):
    return ['%s%s%s' % (prefix, n, k) for k in kinds for n in '1234']


def matrices(prefix, t):
    return ['%sMatrix%s%s' % (prefix, s, t) for s in words('2 3 4 2x3 3x2 2x4 4x2 3x4 4x3')]


def multitexcoords():
    return ['MultiTexCoord%s%s' % (n, t) for n in '1234' for t in words('d dv f fv i iv s sv')]


def groups(registry):
    """The groups of entries, each (title, names), in the table's order."""
    core = registry.feature_commands('GL_VERSION_1_0') + registry.feature_commands('GL_VERSION_1_1')
    core = ['BindTexture'] + [c for c in core if c not in ('BindTexture', 'VertexPointer')] + ['VertexPointer']
    uniform_names = set(uniforms('ProgramUniform', words('f i fv iv')) + matrices('ProgramUniform', 'fv'))
    dsa = registry.extension_commands('GL_EXT_direct_state_access', strip='EXT')
    dsa = dsa[dsa.index('ClientAttribDefault'):dsa.index('MultiTexRenderbuffer') + 1]
    dsa = [c for c in dsa if c not in uniform_names and c not in (
        'NamedRenderbufferStorageMultisampleCoverage', 'GetFramebufferParameteriv')]
    path = registry.extension_commands('GL_NV_path_rendering')
    path = path[:path.index('PointAlongPathNV') + 1] + words(
        'PathColorGenNV PathTexGenNV GetPathColorGenivNV GetPathColorGenfvNV GetPathTexGenivNV '
        'GetPathTexGenfvNV')
    path = [c for c in path if c != 'PathCoverDepthFuncNV'] + ['PathCoverDepthFuncNV']
    return [
        ('OpenGL 1.0 and 1.1', core),
        ('OpenGL 1.2', words('BlendColor BlendEquation DrawRangeElements TexImage3D TexSubImage3D '
                             'CopyTexSubImage3D')),
        ('OpenGL 1.4', words('BlendFuncSeparate MultiDrawArrays MultiDrawElements PointParameterf '
                             'PointParameterfv PointParameteri PointParameteriv')),
        ('OpenGL 2.0 separate blend and stencil, draw buffers',
         words('BlendEquationSeparate DrawBuffers StencilOpSeparate StencilFuncSeparate StencilMaskSeparate')),
        ('compiled vertex arrays', words('LockArrays UnlockArrays')),
        ('buffer objects, mapping ranges, indexed bindings',
         words('BindBuffer DeleteBuffers GenBuffers IsBuffer BufferData BufferSubData GetBufferSubData MapBuffer '
               'UnmapBuffer GetBufferParameteriv GetBufferPointerv MapBufferRange FlushMappedBufferRange '
               'BindBufferRange BindBufferOffset BindBufferBase')),
        ('transform feedback',
         words('TransformFeedbackAttribs TransformFeedbackVaryings TransformFeedbackVaryingsNV '
               'GetTransformFeedbackVarying BeginTransformFeedback EndTransformFeedback')),
        ('texture buffers, clear buffers, indexed strings',
         words('TexBuffer ClearBufferiv ClearBufferuiv ClearBufferfv ClearBufferfi GetStringi')),
        ('vertex array objects, vertex array range',
         words('BindVertexArray DeleteVertexArrays GenVertexArrays IsVertexArray FlushVertexArrayRangeNV '
               'VertexArrayRangeNV')),
        ('uniform buffers, copy buffer, bindable uniforms, primitive restart',
         words('GetUniformIndices GetActiveUniformsiv GetActiveUniformName GetUniformBlockIndex '
               'GetActiveUniformBlockiv GetActiveUniformBlockName UniformBlockBinding CopyBufferSubData '
               'UniformBuffer GetUniformBufferSize GetUniformOffset PrimitiveRestartIndex')),
        ('base-vertex and instanced drawing',
         words('DrawElementsBaseVertex DrawRangeElementsBaseVertex DrawElementsInstancedBaseVertex '
               'MultiDrawElementsBaseVertex DrawArraysInstanced DrawElementsInstanced')),
        ('vertex attributes, integer attributes', vertex_attribs()),
        ('unsigned uniforms, fragment data, colour clamp, indexed state, attribute arrays, integer textures, '
         'tessellation',
         uniforms('Uniform', ['ui', 'uiv']) + words(
             'GetUniformuiv BindFragDataLocation GetFragDataLocation BindFragDataLocationIndexed GetFragDataIndex '
             'ClampColor ColorMaski GetBooleani_v GetIntegeri_v Enablei Disablei IsEnabledi VertexAttribDivisor '
             'TexParameterIiv TexParameterIuiv GetTexParameterIiv GetTexParameterIuiv ClearColorIi ClearColorIui '
             'PatchParameteri PatchParameterfv')),
        ('unified memory and shader buffer load',
         words('BufferAddressRangeNV VertexFormatNV NormalFormatNV ColorFormatNV IndexFormatNV TexCoordFormatNV '
               'EdgeFlagFormatNV SecondaryColorFormatNV FogCoordFormatNV VertexAttribFormatNV '
               'VertexAttribIFormatNV GetIntegerui64i_vNV MakeBufferResidentNV MakeBufferNonResidentNV '
               'IsBufferResidentNV MakeNamedBufferResidentNV MakeNamedBufferNonResidentNV IsNamedBufferResidentNV '
               'GetBufferParameterui64vNV GetNamedBufferParameterui64vNV GetIntegerui64vNV Uniformui64NV '
               'Uniformui64vNV GetUniformui64vNV ProgramUniformui64NV ProgramUniformui64vNV')),
        ('clear buffer data, invalidation, indirect drawing, vertex attribute binding',
         words('ClearBufferData ClearBufferSubData InvalidateTexSubImage InvalidateTexImage '
               'InvalidateBufferSubData InvalidateBufferData InvalidateFramebuffer InvalidateSubFramebuffer '
               'MultiDrawArraysIndirect MultiDrawElementsIndirect DrawArraysIndirect DrawElementsIndirect '
               'BindVertexBuffer VertexAttribFormat VertexAttribIFormat VertexAttribLFormat VertexAttribBinding '
               'VertexBindingDivisor VertexArrayBindVertexBuffer VertexArrayVertexAttribFormat '
               'VertexArrayVertexAttribIFormat VertexArrayVertexAttribLFormat VertexArrayVertexAttribBinding '
               'VertexArrayVertexBindingDivisor')),
        ('shader objects and programs, varyings, program binaries, pipelines, program uniforms',
         words('DeleteObject GetHandle DetachShader CreateShader ShaderSource CompileShader CreateProgram '
               'AttachShader LinkProgram UseProgram ValidateProgram')
         + uniforms('Uniform', words('f i fv iv')) + words('UniformMatrix2fv UniformMatrix3fv UniformMatrix4fv')
         + words('GetObjectParameterfv GetObjectParameteriv GetInfoLog GetAttachedObjects GetUniformLocation '
                 'GetActiveUniform GetUniformfv GetUniformiv GetShaderSource BindAttribLocation GetActiveAttrib '
                 'GetAttribLocation DeleteShader DeleteProgram GetShaderiv GetProgramiv GetShaderInfoLog '
                 'GetProgramInfoLog GetAttachedShaders IsShader IsProgram')
         + words('UniformMatrix2x3fv UniformMatrix3x2fv UniformMatrix2x4fv UniformMatrix4x2fv UniformMatrix3x4fv '
                 'UniformMatrix4x3fv')
         + uniforms('Uniform', ['d', 'dv']) + matrices('Uniform', 'dv') + ['GetUniformdv']
         + words('GetSubroutineUniformLocation GetSubroutineIndex UniformSubroutinesuiv GetUniformSubroutineuiv '
                 'GetProgramStageiv')
         + words('ActiveVarying GetVaryingLocation GetActiveVarying ProgramBinary GetProgramBinary')
         + words('UseProgramStages ActiveShaderProgram CreateShaderProgramv BindProgramPipeline '
                 'DeleteProgramPipelines GenProgramPipelines IsProgramPipeline GetProgramPipelineiv '
                 'ValidateProgramPipeline')
         + uniforms('ProgramUniform', words('i iv f fv')) + matrices('ProgramUniform', 'fv')
         + ['GetProgramPipelineInfoLog']),
        ('compute, shader storage', words('DispatchCompute DispatchComputeIndirect ShaderStorageBlockBinding')),
        ('renderbuffers and framebuffers',
         words('IsRenderbuffer BindRenderbuffer DeleteRenderbuffers GenRenderbuffers RenderbufferStorage '
               'RenderbufferStorageMultisample GetRenderbufferParameteriv IsFramebuffer BindFramebuffer '
               'DeleteFramebuffers GenFramebuffers CheckFramebufferStatus FramebufferTexture FramebufferTexture1D '
               'FramebufferTexture2D FramebufferTexture3D FramebufferTextureLayer FramebufferTextureFace '
               'FramebufferRenderbuffer GetFramebufferAttachmentParameteriv BlitFramebuffer GenerateMipmap '
               'FramebufferParameteri GetFramebufferParameteriv GetNamedFramebufferParameteriv')),
        ('queries, internal-format and program-interface queries',
         words('GenQueries DeleteQueries IsQuery BeginQuery EndQuery GetQueryiv GetQueryObjectiv '
               'GetQueryObjectuiv QueryCounter GetQueryObjecti64v GetQueryObjectui64v GetInternalformativ '
               'GetProgramInterfaceiv GetProgramResourceIndex GetProgramResourceName GetProgramResourceiv '
               'GetProgramResourceLocation GetProgramResourceLocationIndex')),
        ('multitexture and compressed textures',
         words('ActiveTexture ClientActiveTexture SampleCoverage CompressedTexImage1D CompressedTexImage2D '
               'CompressedTexImage3D CompressedTexSubImage1D CompressedTexSubImage2D CompressedTexSubImage3D '
               'GetCompressedTexImage') + multitexcoords()),
        ('64-bit queries, program parameter, assembly programs',
         words('GetInteger64i_v GetBufferParameteri64v ProgramParameteri ProgramString BindProgram DeletePrograms '
               'GenPrograms ProgramEnvParameter4d ProgramEnvParameter4dv ProgramEnvParameter4f '
               'ProgramEnvParameter4fv ProgramLocalParameter4d ProgramLocalParameter4dv ProgramLocalParameter4f '
               'ProgramLocalParameter4fv GetProgramEnvParameterdv GetProgramEnvParameterfv '
               'GetProgramLocalParameterdv GetProgramLocalParameterfv')),
        ('multisample textures, provoking vertex, sync objects, per-buffer blending, sample shading',
         words('TexImage2DMultisample TexImage3DMultisample GetMultisamplefv SampleMaski ProvokingVertex FenceSync '
               'IsSync DeleteSync ClientWaitSync WaitSync GetInteger64v GetSynciv BlendEquationi '
               'BlendEquationSeparatei BlendFunci BlendFuncSeparatei MinSampleShading')),
        ('sampler objects, copy image, texture buffer range, multisample storage, buffer storage, clear texture, '
         'multi-bind, texture views',
         words('GenSamplers DeleteSamplers IsSampler BindSampler SamplerParameteri SamplerParameteriv '
               'SamplerParameterf SamplerParameterfv SamplerParameterIiv SamplerParameterIuiv '
               'GetSamplerParameteriv GetSamplerParameterIiv GetSamplerParameterfv GetSamplerParameterIuiv '
               'CopyImageSubData TexBufferRange TextureBufferRange TexStorage2DMultisample TexStorage3DMultisample '
               'TextureStorage2DMultisample TextureStorage3DMultisample BufferStorage ClearTexImage '
               'ClearTexSubImage BindBuffersBase BindBuffersRange BindTextures BindSamplers BindImageTextures '
               'BindVertexBuffers TextureView')),
        ('direct state access', dsa),
        ('frame and string markers', words('FrameTerminatorGREMEDY StringMarkerGREMEDY')),
        ('debug output',
         words('DebugMessageEnableAMDX DebugMessageCallbackAMDX DebugMessageControl DebugMessageInsert '
               'DebugMessageCallback PushDebugGroup PopDebugGroup ObjectLabel GetObjectLabel ObjectPtrLabel '
               'GetObjectPtrLabel GetDebugMessageLog')),
        ('OpenCL events', ['CreateSyncFromCLevent']),
        ('path rendering', path),
    ]


# The entries whose names carry their vendor suffix: resolved under that
# name only.
def vendor_entries(table_groups):
    by_title = dict(table_groups)
    return set(['TransformFeedbackVaryingsNV', 'FlushVertexArrayRangeNV', 'VertexArrayRangeNV',
                'DebugMessageEnableAMDX', 'DebugMessageCallbackAMDX'] + by_title['unified memory and shader buffer load']
               + by_title['path rendering'])


# Types that are one C++ type under two names: a candidate of the one is the
# signature of the other.
SAME_TYPE = {
    'GLhandleARB': 'GLuint', 'GLcharARB': 'GLchar', 'GLsizeiptrARB': 'GLsizeiptr', 'GLintptrARB': 'GLintptr',
    'GLint64EXT': 'GLint64', 'GLuint64EXT': 'GLuint64', 'GLhalfNV': 'GLhalf', 'GLhalfARB': 'GLhalf',
    'GLDEBUGPROCARB': 'GLDEBUGPROC', 'GLDEBUGPROCKHR': 'GLDEBUGPROC', 'GLclampf': 'GLfloat', 'GLclampd': 'GLdouble',
}


def normal_type(t):
    t = re.sub(r'\s+', ' ', t.replace('*', ' * ')).strip()
    return ' '.join(SAME_TYPE.get(w, w) for w in t.split())


def c_type(t):
    return re.sub(r'\s+\*', '*', re.sub(r'\s+', ' ', t).strip())


class Registry:
    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.commands = {}
        for cmd in root.find('commands').findall('command'):
            proto = cmd.find('proto')
            name = proto.find('name').text
            ret = ''.join(proto.itertext())[:-len(name)]
            params = []
            for p in cmd.findall('param'):
                pname = p.find('name').text
                params.append((''.join(p.itertext())[:-len(pname)], pname))
            self.commands[name] = (ret, params)
        self.features = {}
        self.extensions = {}
        self.providers = {}
        flags = {'GL_VERSION_' + v: 'VERSION_' + v for v in VERSIONS}
        flags.update({'GL_' + e.lstrip('_'): e for e in EXTENSIONS})
        for f in root.findall('feature'):
            if f.get('api') != 'gl':
                continue
            names = [c.get('name') for r in f.findall('require') for c in r.findall('command')]
            self.features[f.get('name')] = names
            for n in names:
                if f.get('name') in flags:
                    self.providers.setdefault(n, []).append(flags[f.get('name')])
        for e in root.find('extensions').findall('extension'):
            supported = e.get('supported', '').split('|')
            if 'gl' not in supported and 'glcore' not in supported:
                continue
            names = [c.get('name') for r in e.findall('require') if r.get('api') in (None, 'gl')
                     for c in r.findall('command')]
            self.extensions[e.get('name')] = names
            for n in names:
                if e.get('name') in flags and flags[e.get('name')] not in self.providers.get(n, []):
                    self.providers.setdefault(n, []).append(flags[e.get('name')])
        for name, (ret, params, provided) in MISSING.items():
            self.commands[name] = (ret, params)
            self.providers[name] = provided

    def feature_commands(self, feature):
        return [c[2:] for c in self.features[feature]]

    def extension_commands(self, extension, strip=''):
        r = []
        for c in self.extensions[extension]:
            c = c[2:]
            if strip and c.endswith(strip):
                c = c[:-len(strip)]
            r.append(c)
        return r

    def signature(self, name):
        ret, params = self.commands[name]
        return normal_type(ret), tuple(normal_type(t) for t, _ in params)


class Entry:
    def __init__(self, index, name, resolver, registry):
        self.index = index
        self.name = name
        self.resolver = resolver  # 'plain', 'either' or 'vendor'
        tried = [('gl' + name, 0)] if resolver == 'vendor' else [('gl' + name + s, i) for i, s in enumerate(SUFFIXES)]
        existing = [(n, s) for n, s in tried if n in registry.commands]
        if not existing:
            raise SystemExit('%s: no command of that name in the registry' % name)
        provided = [(n, s) for n, s in existing if registry.providers.get(n)]
        self.source = (provided or existing)[0][0]
        ret, params = registry.commands[self.source]
        self.ret = c_type(ret)
        self.params = [(c_type(t), p) for t, p in params]
        self.signature = registry.signature(self.source)
        self.candidates = self.accepted(provided, registry)
        self.alternate = []
        if resolver == 'either':
            others = [('gl' + EITHER[name] + s, i) for i, s in enumerate(SUFFIXES)]
            self.alternate = self.accepted([(n, s) for n, s in others if registry.providers.get(n)], registry)
        self.never = not self.candidates and not self.alternate

    def accepted(self, names, registry):
        """The candidates of the entry's signature, with their suffix and providers."""
        return [(n, s, registry.providers[n]) for n, s in names if registry.signature(n) == self.signature]

    def c_signature(self):
        return '%s(%s)' % (self.ret, ', '.join(t for t, _ in self.params))


HEADER_NOTE = '// Written by scripts/gl_entry_points.py from the Khronos registry: do not edit.\n'

CPP_KEYWORDS = {'near', 'far'}


def param_list(entry, names=True):
    out = []
    for i, (t, p) in enumerate(entry.params):
        if names:
            p = p + '_' if p in CPP_KEYWORDS else p
            sep = '' if t.endswith('*') else ' '
            out.append('%s%s%s' % (t, sep, p))
        else:
            out.append(t)
    return ', '.join(out)


def write_header(table_groups, entries, flags):
    lines = [HEADER_NOTE, '#pragma once\n',
             '// The flags and the typed entry points of the engine\'s OpenGL entry-point table:\n',
             '// the 15 version flags, the 237 extension flags and the 1,040 entry points in\n',
             '// their groups.  Each entry is a pointer to its OpenGL function with that\n',
             '// function\'s signature; the entries follow one another without padding, so\n',
             '// that the table can walk them by their position.\n',
             '#include <GL/gl.h>\n#include <GL/glext.h>\n\n#include <cstdint>\n\nnamespace gl {\n\n',
             'inline constexpr int GLVersionFlagCount = %d;\n' % len(VERSIONS),
             'inline constexpr int GLExtensionFlagCount = %d;\n' % len(EXTENSIONS),
             'inline constexpr int GLEntryPointCount = %d;\n\n' % len(entries),
             'struct T3DGLFlags {\n']
    lines += ['  bool VERSION_%s = false;\n' % v for v in VERSIONS]
    lines += ['  bool %s = false;\n' % e for e in EXTENSIONS]
    lines += ['};\n\n',
              '// Every flag, versions first, by its position.\n',
              'extern bool T3DGLFlags::* const GLFlags[GLVersionFlagCount + GLExtensionFlagCount];\n',
              '// The extension string of each extension flag ("GL_ARB_multitexture").\n',
              'extern const char* const GLExtensionNames[GLExtensionFlagCount];\n\n',
              'struct T3DGLEntryPoints {\n']
    for title, names in table_groups:
        lines.append('  // %s\n' % title)
        for n in names:
            e = entries[n]
            lines.append('  %s(GLAPIENTRY* %s)(%s) = nullptr;\n' % (e.ret + ' ',
                                                                   n, param_list(e)))
    lines += ['};\n\n',
              '// The OpenGL name of each entry ("glBindTexture"), by its position.\n',
              'extern const char* const GLEntryPointNames[GLEntryPointCount];\n\n',
              '}  // namespace gl\n']
    return ''.join(lines)


def signatures_of(entries):
    """The distinct signatures, numbered in the order of the entries."""
    sigs = {}
    for e in entries:
        sigs.setdefault(e.c_signature(), len(sigs))
    return sigs


def write_table(entries, flags):
    sigs = signatures_of(entries)
    by_sig = {}
    for e in entries:
        by_sig.setdefault(e.c_signature(), e)
    lines = [HEADER_NOTE, '#include "gl/core/gl_entry_points_table.h"\n\n',
             '#include "gl/core/exceptions.h"\n\nnamespace gl {\n\n',
             'bool T3DGLFlags::* const GLFlags[GLVersionFlagCount + GLExtensionFlagCount] = {\n']
    lines += ['    &T3DGLFlags::%s,\n' % f for f in flags]
    lines += ['};\n\nconst char* const GLExtensionNames[GLExtensionFlagCount] = {\n']
    lines += ['    "GL_%s",\n' % e.lstrip('_') for e in EXTENSIONS]
    lines += ['};\n\nconst char* const GLEntryPointNames[GLEntryPointCount] = {\n']
    lines += ['    "gl%s",\n' % e.name for e in entries]
    lines += ['};\n\nnamespace {\n\n',
              '// The unresolved entry point: one stub per signature, each raising the silent abort.\n']
    for sig, number in sigs.items():
        e = by_sig[sig]
        lines.append('[[noreturn]] %sGLAPIENTRY Unresolved%d(%s) { throw SilentAbort(); }\n' % (
            e.ret + ' ', number, param_list(e, names=False)))
    lines += ['\n}  // namespace\n\n',
              'const TGLEntryStub GLEntryStubs[GLEntryPointCount] = {\n']
    lines += ['    reinterpret_cast<TGLEntryStub>(&Unresolved%d),\n' % sigs[e.c_signature()] for e in entries]
    lines += ['};\n\n']
    # Providers: flag positions; candidates: name, suffix, providers.
    providers = []
    candidates = []
    flag_index = {f: i for i, f in enumerate(flags)}

    def add_candidates(cands):
        first = len(candidates)
        for name, suffix, provided in cands:
            candidates.append((name, suffix, len(providers), len(provided)))
            providers.extend(flag_index[p] for p in provided)
        return first, len(cands)

    resolution = []
    for e in entries:
        first, count = add_candidates(e.candidates)
        alt_first, alt_count = add_candidates(e.alternate)
        resolution.append((e, first, count, alt_first, alt_count))
    lines += ['const uint16_t GLProviders[%d] = {\n' % len(providers)]
    for i in range(0, len(providers), 16):
        lines.append('    ' + ', '.join(str(p) for p in providers[i:i + 16]) + ',\n')
    lines += ['};\n\nconst TGLCandidate GLCandidates[%d] = {\n' % len(candidates)]
    lines += ['    {"%s", %d, %d, %d},\n' % c for c in candidates]
    kinds = {'plain': 'TGLResolver::Plain', 'either': 'TGLResolver::Either', 'vendor': 'TGLResolver::Vendor'}
    lines += ['};\n\n', '// Entries with no accepted candidate: the stub whatever the driver offers.\n']
    never = [e.name for e in entries if e.never]
    lines += ['//   %s\n' % n for n in never]
    lines += ['const TGLEntryResolution GLEntryResolutions[GLEntryPointCount] = {\n']
    lines += ['    {%s, %d, %d, %d, %d},  // %s\n' % (kinds[e.resolver], f, c, af, ac, e.name)
              for e, f, c, af, ac in resolution]
    lines += ['};\n\n}  // namespace gl\n']
    return ''.join(lines)


def write_recording(entries):
    sigs = signatures_of(entries)
    by_sig = {}
    for e in entries:
        by_sig.setdefault(e.c_signature(), e)
    lines = [HEADER_NOTE,
             '// The counting table\'s stubs: each records its call with its arguments in the\n',
             '// current recorder and answers what the recorder scripts; and one caller per\n',
             '// signature that calls an entry with zero arguments.\n',
             '#include "tests/gl/support/recording_table.h"\n\nnamespace testsupport {\n\nnamespace {\n\n']
    for sig, number in sigs.items():
        e = by_sig[sig]
        args = ', '.join('%s a%d' % (t, i) for i, (t, _) in enumerate(e.params))
        values = ', '.join('Arg(a%d)' % i for i in range(len(e.params)))
        ret = e.ret
        lines.append('template <int E>\n%s GLAPIENTRY Recording%d(%s) {\n' % (ret, number, args))
        if ret == 'void':
            lines.append('  Record(E, {%s});\n}\n' % values)
        else:
            lines.append('  return Answer<%s>(E, {%s});\n}\n' % (ret, values))
        zeros = ', '.join('static_cast<%s>(0)' % t for t, _ in e.params)
        lines.append('void Call%d(gl::TGLEntryStub p) { reinterpret_cast<%s(GLAPIENTRY*)(%s)>(p)(%s); }\n' % (
            number, ret, param_list(e, names=False), zeros))
    lines += ['\n}  // namespace\n\n',
              'const gl::TGLEntryStub RecordingEntries[gl::GLEntryPointCount] = {\n']
    lines += ['    reinterpret_cast<gl::TGLEntryStub>(&Recording%d<%d>),\n' % (sigs[e.c_signature()], e.index)
              for e in entries]
    lines += ['};\n\nvoid (*const EntryCallers[gl::GLEntryPointCount])(gl::TGLEntryStub) = {\n']
    lines += ['    &Call%d,\n' % sigs[e.c_signature()] for e in entries]
    lines += ['};\n\n}  // namespace testsupport\n']
    return ''.join(lines)


def build(registry_path):
    registry = Registry(registry_path)
    table_groups = groups(registry)
    vendor = vendor_entries(table_groups)
    entries = {}
    ordered = []
    for title, names in table_groups:
        for n in names:
            if n in entries:
                raise SystemExit('%s listed twice' % n)
            resolver = 'vendor' if n in vendor else 'either' if n in EITHER else 'plain'
            e = Entry(len(ordered), n, resolver, registry)
            entries[n] = e
            ordered.append(e)
    flags = ['VERSION_' + v for v in VERSIONS] + EXTENSIONS
    return {
        'gl/core/gl_entry_points.h': write_header(table_groups, entries, flags),
        'gl/core/gl_entry_points_table.cpp': write_table(ordered, flags),
        'tests/gl/support/recording_entry_points.cpp': write_recording(ordered),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--registry', default=REGISTRY)
    parser.add_argument('--out', default=ROOT)
    args = parser.parse_args()
    files = build(args.registry)
    differ = []
    for path, text in files.items():
        full = os.path.join(args.out, path)
        if args.check:
            try:
                with open(full, encoding='utf-8') as f:
                    if f.read() != text:
                        differ.append(path)
            except FileNotFoundError:
                differ.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
    for path in differ:
        print('%s differs from what the script writes' % path)
    return 1 if differ else 0


if __name__ == '__main__':
    sys.exit(main())
