/*
 * Builds an EstadoDoEditor in one pass: the table gives the side, the kind is checked against the
 * company parameters, and kind and side together give the document's traits. The check comes
 * before the state is filled, so a refused kind yields no state. The shorter overload takes its
 * context from the installation and the data module, then calls the other.
 */
#include "Sf/editor/EstadoDoEditor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/AberturaDoDocumento.h"

namespace sf {

EstadoDoEditor MontarEstadoDoEditor(const ContextoDosParametros &contexto, const QString &tabela,
                                    const db::Dataset &parametros)
{
    const Lado lado = LadoDaTabela(tabela);
    // The copy's side is overwritten with the table's, so the parameters are read for the side
    // really edited, whatever the caller's context said.
    ContextoDosParametros c = contexto;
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
    // Needs DevolucaoComFinanceiro, so it has to follow the reading of Parametros just above.
    e.Financeiro = TemParteFinanceira(tipo, e.Parametros.DevolucaoComFinanceiro);
    e.MostrarExcluir = e.MostrarManutencao = c.Modo == 2;
    // The transfer between places has no classification; fiscal-only records only when the
    // company classifies them.
    e.ClassificacaoPorCategoria = c.Modo == 1 && e.Parametros.UsarCCVincCat && c.Tipo != 17 &&
                                  (!e.SoFiscal || e.Parametros.ClassificacaoDocSoFiscal);
    return e;
}

EstadoDoEditor MontarEstadoDoEditor(int tipo, int modo, const QString &tabela)
{
    if (!ModuloDados)
        LevantarErro(QStringLiteral("Sem módulo de dados"));
    return MontarEstadoDoEditor(ContextoDosParametros::DaInstalacao(tipo, LadoDaTabela(tabela), modo), tabela,
                                ModuloDados->ParametrosEmpresa);
}

} // namespace sf
