/*
 * Ties the menu items of the registrations to the windows they open. RegistrarMasterdata hands the
 * menu service a table that pairs an item identifier with a lambda; nothing opens while the table
 * is built, and a window appears only when its lambda is run. A lambda that takes the menu request
 * passes the request's Solicitante() on to the window function, so the new window knows who asked
 * for it. Reports that exist as a list and as labels share one function and are told apart by a
 * text argument. The class lookup has no window function of its own and runs a query written in
 * the table.
 */
#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/consultas/ConsultaCliente.h"
#include "masterdata/consultas/ConsultaFornecedor.h"
#include "masterdata/treinamento/EdicaoAlunosDaTurma.h"
#include "masterdata/cadastro/EdicaoCadastro.h"
#include "masterdata/categorias/EdicaoCategoria.h"
#include "masterdata/locais/EdicaoCentroDeCustos.h"
#include "masterdata/locais/EdicaoFeriado.h"
#include "masterdata/moedas/EdicaoIndice.h"
#include "masterdata/locais/EdicaoLocal.h"
#include "masterdata/moedas/EdicaoMoeda.h"
#include "masterdata/filial/EdicaoFilial.h"
#include "masterdata/locais/EdicaoMunicipio.h"
#include "masterdata/locais/EdicaoPais.h"
#include "masterdata/locais/EdicaoRegiao.h"
#include "masterdata/treinamento/EdicaoTabelaDeCodigos.h"
#include "masterdata/treinamento/EdicaoTurma.h"
#include "masterdata/moedas/EdicaoValorMoeda.h"
#include "masterdata/consultas/EtiquetaContato.h"
#include "masterdata/treinamento/RelatorioAluno.h"
#include "masterdata/consultas/RelatorioCadastro.h"
#include "masterdata/consultas/RelatorioCadastroAniversarios.h"
#include "masterdata/treinamento/TurmaAbertura.h"
#include "masterdata/treinamento/TurmaEstornoAbertura.h"

// Has to run before the menu can dispatch these items, since the handlers exist nowhere else in
// this function's reach. The lambdas capture nothing: what they need comes from the request given
// at the time of the call, so they stay valid after this function returns. To add an item, include
// the header of its window and add one pair to the table.
void RegistrarMasterdata()
{
    // The generic actions are registered under the same module name as the table below. The name
    // is written out in both calls, so a change to one has to be made to the other.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("masterdata"));
    // What opens is decided by the handler and not by the identifier's name. TabelaIndiceEdicao
    // opens AbrirEdicaoMoeda, for instance, while imtIndiceEdicao is the one that opens
    // AbrirEdicaoIndice. Two identifiers may also share a window: imtEdicaoValores and
    // ValoresMoeda both lead to AbrirEdicaoValorMoeda, so a change to that window shows under both
    // items.
    RegistrarAcoesDoModulo(QStringLiteral("masterdata"),
                           {
                               {itm::imcRelatorioAniversarios,
                                [](const TPedidoDoMenu &pedido) {
                                    // The kind is compared letter by letter with "Relatorio" in
                                    // the window's code, and any other text gives labels. A
                                    // misspelt kind therefore opens the label window without an
                                    // error. The requester is handed over as a unique_ptr, so the
                                    // window takes ownership of it.
                                    MostrarRelatorioCadastroAniversarios(QStringLiteral("Relatorio"), pedido.Solicitante());
                                }},
                               {itm::imcEtiquetaAniversarios,
                                [](const TPedidoDoMenu &pedido) {
                                    // Same window class as the item above, but the kind also goes
                                    // into the window's name, under which its options are stored.
                                    // The labels thus remember a class and a period apart from
                                    // those of the list.
                                    MostrarRelatorioCadastroAniversarios(QStringLiteral("Etiqueta"), pedido.Solicitante());
                                }},
                               {itm::CadastroGeralListagem,
                                [](const TPedidoDoMenu &pedido) {
                                    // The general register follows the same convention as the
                                    // birthdays: "Relatorio" gives the list, any other kind the
                                    // labels.
                                    MostrarRelatorioCadastro(QStringLiteral("Relatorio"), pedido.Solicitante());
                                }},
                               {itm::CadastroGeralEtiquetaGeral,
                                [](const TPedidoDoMenu &pedido) {
                                    // Falls under "any other kind" and so gives labels; the
                                    // options chosen here don't disturb those of the listing.
                                    MostrarRelatorioCadastro(QStringLiteral("Etiqueta"), pedido.Solicitante());
                                }},
                               {itm::CadastroGeralEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCadastro(pedido.Solicitante()); }},
                               {itm::TabelaFilialEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFilial(pedido.Solicitante()); }},
                               {itm::TabelaPaisEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoPais(pedido.Solicitante()); }},
                               {itm::TabelaLocalEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoLocal(pedido.Solicitante()); }},
                               {itm::TabelaCentroDeCustoEdicaoAlfa,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCentroDeCustos(pedido.Solicitante()); }},
                               {itm::TabelaMunicipioEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoMunicipio(pedido.Solicitante()); }},
                               {itm::imtRegiaoEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoRegiao(pedido.Solicitante()); }},
                               {itm::EdFeriado,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFeriado(pedido.Solicitante()); }},
                               {itm::TabelaIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoMoeda(pedido.Solicitante()); }},
                               {itm::imtEdicaoValores,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::ValoresMoeda,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::imtIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoIndice(pedido.Solicitante()); }},
                               {itm::TabelaCategoriaEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCategoria(pedido.Solicitante()); }},
                               {itm::CadastroGeralConsultaCliente,
                                [](const TPedidoDoMenu &pedido) { AbrirConsultaCliente(pedido.Solicitante()); }},
                               {itm::CadastroGeralConsultaFornecedor,
                                [](const TPedidoDoMenu &pedido) { AbrirConsultaFornecedor(pedido.Solicitante()); }},
                               {itm::CadastroGeralEtiquetaContato,
                                [](const TPedidoDoMenu &pedido) { AbrirEtiquetaContato(pedido.Solicitante()); }},
                               {itm::imrFichaDeAluno,
                                [](const TPedidoDoMenu &pedido) { AbrirRelatorioAluno(pedido.Solicitante()); }},
                               {itm::imtEdicaoTurma,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoTurma(pedido.Solicitante()); }},
                               // The columns are named: the lookup orders by a result column's name, which
                               // both tables of the join have.
                               {itm::imtTurmaConsulta,
                                [] {
                                    // This handler takes no request, so no requester is passed on.
                                    // The inner join leaves out a class whose Área has no matching
                                    // code in especialização, including one whose Área is null.
                                    // Status is turned into words by a case with a catch-all: 'I'
                                    // reads "Inativa", while any other value, null included, reads
                                    // "Ativa". A new status letter would therefore show as "Ativa"
                                    // until the case gets a branch for it.
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select turma.Código as Código, turma.Área as Área, especialização.Descrição as "
                                                                    "[Descrição da área], turma.Descrição as Descrição, turma.Observação as "
                                                                    "Observação, case when turma.Status='I' then 'Inativa' else 'Ativa' end as "
                                                                    "Status from turma inner join especialização on "
                                                                    "turma.área=especialização.código order by turma.Código"));
                                }},
                               {itm::imtTurmaAlunos,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoAlunosDaTurma(pedido.Solicitante()); }},
                               {itm::imtTurmaAbertura,
                                [](const TPedidoDoMenu &pedido) { AbrirTurmaAbertura(pedido.Solicitante()); }},
                               {itm::imtTurmaEstornoAbertura,
                                [](const TPedidoDoMenu &pedido) { AbrirTurmaEstornoAbertura(pedido.Solicitante()); }},
                               {itm::imtEdicaoResponsabilidade,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoResponsabilidade(pedido.Solicitante()); }},
                               {itm::imtEdicaoFaixaFuncionarios,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFaixaFuncionario(pedido.Solicitante()); }},
                               {itm::imtEdicaoFontes,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFonte(pedido.Solicitante()); }},
                               {itm::imtEdicaoSituacaoAtual,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoSituacaoAtual(pedido.Solicitante()); }},
                               {itm::imtEdicaoAtividade,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoAtividade(pedido.Solicitante()); }},
                               {itm::imtEdicaoEspecializacao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoEspecializacao(pedido.Solicitante()); }},
                               {itm::imtEdicaoFormaParticipacao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFormaParticipacao(pedido.Solicitante()); }},
                           });
    // A separate step from the CadastroGeralEdicao entry in the table: removing that entry leaves
    // this call in force, and the reverse.
    RegistrarEdicaoCadastro();
}
