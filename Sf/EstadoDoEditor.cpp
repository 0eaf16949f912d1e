/*
 * Gathers into one EstadoDoEditor what the document editor needs to know of its type, side and
 * parameters. The short overload takes context and parameters from the installation and hands them
 * to the full one.
 */
#include "Sf/EstadoDoEditor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/AberturaDoDocumento.h"

namespace sf {

EstadoDoEditor MontarEstadoDoEditor(const ContextoDosParametros &contexto, const QString &tabela,
                                    const db::Dataset &parametros)
{
    const Lado lado = LadoDaTabela(tabela);
    ContextoDosParametros c = contexto;
    // The side comes from the table and replaces whatever side the caller's context had.
    c.LadoDoDocumento = lado;
    VerificarTipoPelosParametros(c.Tipo, parametros);

    const TipoDeDocumento tipo = TipoDeDocumentoDoEditor(c.Tipo, lado);
    EstadoDoEditor e;
    e.TipoDocumento = c.Tipo;
    e.Modo = c.Modo;
    e.NomeTabela = TabelaDoLado(lado);
    e.Receber = lado == Lado::Receber;
    e.Tipo = tipo.TipoGravado ? QString::fromUtf8(tipo.TipoGravado) : QString();
    e.TipMov = tipo.TipMov;
    e.DocumentoDeEstoque = tipo.DeEstoque;
    e.SoFiscal = tipo.SoFiscal;
    e.EscFecha = tipo.EscFecha;
    e.Parametros = LerParametrosDoEditor(c, parametros);
    // Needs e.Parametros, so it must follow the reading above: the parameters decide whether a
    // return has a financial part.
    e.Financeiro = TemParteFinanceira(tipo, e.Parametros.DevolucaoComFinanceiro);
    return e;
}

EstadoDoEditor MontarEstadoDoEditor(int tipo, int modo, const QString &tabela)
{
    // Checked first because ParametrosEmpresa is read through this pointer below.
    if (!ModuloDados)
        LevantarErro(QStringLiteral("Sem módulo de dados"));
    return MontarEstadoDoEditor(ContextoDosParametros::DaInstalacao(tipo, LadoDaTabela(tabela), modo), tabela,
                                ModuloDados->ParametrosEmpresa);
}

} // namespace sf
