/*
 * Reports supplier quotes with the authorisation status of their items, through an options window
 * and a preview window that share the same column and join texts. The options window opens the
 * statement with no rows to learn the fields, and the preview keeps the full statement with two
 * marker lines. Before a preview, PrepararTelaDeVisualizacao turns the chosen status into a
 * condition and writes it at the line the preview recorded in LinhaDaSituacao.
 */
#include "CM/relatorios/RelatorioAprovacaoMapas.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>

namespace {

const QStringList &EscolhasDaSituacao()
{
    // CondicaoDaSituacao recognises these texts by position, so reordering the list changes which
    // condition each one gives. The chosen text is also what MemoriaLocal stores, so a reworded
    // entry no longer matches a choice saved earlier.
    static const QStringList escolhas{QString::fromUtf8("Compra e pagamento autorizados"), QStringLiteral("Pagamento pendente"),
                                      QStringLiteral("Pagamento autorizado"), QString::fromUtf8("Não autorizada"), QStringLiteral("Todas")};
    return escolhas;
}

// Inner joins throughout: a quote whose product or supplier has no matching row does not appear.
const QString kJuncaoDasPropostas = QString::fromUtf8(
    "from MAPCOTSI\n"
    "inner join MAPCOTIT on MAPCOTIT.NUMMAPIT = MAPCOTSI.NUMMAPIT\n"
    "inner join MAPCOT on MAPCOT.NUMMAP = MAPCOTIT.NUMMAP\n"
    "inner join REF on REF.NUMREF = MAPCOTIT.NUMREF\n"
    "inner join CADASTRO on CADASTRO.NUMCAD = MAPCOTSI.FORNECEDOR");

const QString kColunasDasPropostas = QString::fromUtf8(
    "select MAPCOT.DATINIMAP as Datinimap, MAPCOT.NUMMAP as Nummap, MAPCOTSI.FORNECEDOR as Fornecedor, CADASTRO.NOMECAD as Nomecad,\n"
    "MAPCOTSI.DATAVENC as Vencimento, MAPCOTSI.ENTREGA as Entrega, MAPCOTSI.VALORUNI as [Valor unitário], MAPCOTSI.VALOR as Valor,\n"
    "MAPCOTIT.NUMREF as Numref, MAPCOTIT.NUMMAPIT as NUMMAPIT, REF.IDENT as DESCRICAO, MAPCOTIT.COMPLEMENT as Complemento,\n"
    // the filter's "Situação" stands for the item's authorisation
    "MAPCOTIT.SITAUT as [Autorização], MAPCOTIT.SITAUT as [Situação], MAPCOTSI.VENCEDOR as Vencedor");

}

TRelatorioAprovacaoMapasVisualizacao::TRelatorioAprovacaoMapasVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioAprovacaoMapasVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de aprovação mapas de cotação - Visualização"));
    if (ModuloDados)
        Mapas.setConnection(&ModuloDados->EmpresaAdm);
    Mapas.setLockType(db::LockType::ReadOnly);
    Mapas.setCommandTimeout(0);
    // The marker's index is taken while the list grows: one opening line, four of columns and five
    // of joins put it at 10, counting from zero. It sits inside the parentheses, where
    // MAPCOTIT.SITAUT can still be named; after ") T" the aliases alone are visible.
    QStringList sql{QStringLiteral("SELECT * FROM (")};
    sql << kColunasDasPropostas.split(u'\n') << kJuncaoDasPropostas.split(u'\n');
    // the situation's condition on the joined rows
    LinhaDaSituacao = int(sql.size());
    sql << QStringLiteral("/*Situacao*/");
    sql << QStringLiteral(") T") << QStringLiteral("/*WHERE*/") << QStringLiteral("ORDER BY Nummap, Fornecedor, NUMMAPIT");
    Mapas.setSql(sql);
    Consultas << &Mapas;
    // The name is freed and then given to Mapas, so that the layout's "frpCampos" reads this
    // query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Mapas);
    CarregarModeloDoPrograma(QStringLiteral("RelatorioAprovacaoMapas"), Relatorio);
}

// Passes false to the base so that initialisation waits for this constructor to open Campos and
// create the status box.
TRelatorioAprovacaoMapas::TRelatorioAprovacaoMapas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioAprovacaoMapas"));
    setWindowTitle(QString::fromUtf8("Relatório de aprovação mapas de cotação"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    // The condition 1=0 yields the columns without reading any quote.
    Campos.setSql(QStringLiteral("select * from (") + kColunasDasPropostas + u'\n' + kJuncaoDasPropostas + QStringLiteral("\nwhere 1=0) t"));
    Campos.open();
    cbxSituacao = new QComboBox(pgnOpcoes);
    cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
    cbxSituacao->addItems(EscolhasDaSituacao());
    // Starts with nothing chosen; the empty text leads to no condition, the same result as
    // "Todas".
    cbxSituacao->setCurrentIndex(-1);
    auto *rotulo = new QLabel(QString::fromUtf8("Situação da autorização"), pgnOpcoes);
    rotulo->setBuddy(cbxSituacao);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(cbxSituacao, 5, 0);
    }
    // Registered before RestaurarMemorias, which otherwise would have no entry to restore for this
    // box. A stored text missing from the list makes findText return -1 and clears the choice.
    MemoriaLocal.addText(QStringLiteral("cbxSituacao.Text"), [this] { return cbxSituacao->currentText(); },
                         [this](const QString &t) { cbxSituacao->setCurrentIndex(cbxSituacao->findText(t)); });
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioAprovacaoMapas::CondicaoDaSituacao(const QString &escolha)
{
    const QStringList &e = EscolhasDaSituacao();
    // The first choice is the union of the next two: 'P' for pending payment and 'L' for
    // authorised payment.
    if (escolha == e.at(0))
        return QStringLiteral("where MAPCOTIT.SITAUT in ('L', 'P')");
    if (escolha == e.at(1))
        return QStringLiteral("where MAPCOTIT.SITAUT = 'P'");
    if (escolha == e.at(2))
        return QStringLiteral("where MAPCOTIT.SITAUT = 'L'");
    if (escolha == e.at(3))
        return QStringLiteral("where MAPCOTIT.SITAUT = 'N'");
    return {};
}

TVisualizacaoDeRelatorio *TRelatorioAprovacaoMapas::CriarTelaDeVisualizacao()
{
    return new TRelatorioAprovacaoMapasVisualizacao(ui::mainWindow());
}

void TRelatorioAprovacaoMapas::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelatorioAprovacaoMapasVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Mapas.close();
    // Replaces the whole line each time, so a new choice overwrites the previous condition and the
    // line keeps its index. "Todas" leaves it blank.
    tela->Mapas.setSqlLine(tela->LinhaDaSituacao, CondicaoDaSituacao(cbxSituacao->currentText()));
}

void AbrirRelatorioAprovacaoMapas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAprovacaoMapas(ui::mainWindow(), std::move(solicitante)));
}
