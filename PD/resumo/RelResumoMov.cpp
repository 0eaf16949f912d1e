/*
 * Runs the entry and exit summaries: an options window gathers the period, kinds, order and value
 * choice, and a data form turns them into text lines for the print. One direction value, fixed at
 * construction, picks the titles, kinds, orders and filter columns, so both summaries share this
 * code. Opcoes reads the controls afresh at each use, while the data form keeps the copy it was
 * built with. The data form computes its summary on first request and then reuses it, so its
 * filter must be in place before that.
 */
#include "PD/resumo/RelResumoMov.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDoResumoMov(TSentidoDoResumo s)
{
    return s == TSentidoDoResumo::Entradas ? QStringLiteral("Resumo de entradas") : QString::fromUtf8("Resumo de saídas");
}

// the filter's fields: the movement's columns and what its document adds, the statement
// returning no rows
QByteArray camposDoResumoMov(TSentidoDoResumo sentido)
{
    // The match is exact: only an entry written m.unidade gets the alias, and that column then
    // comes back as Unidade. The other names go into the select unchanged, so they must be valid
    // against the derived table's alias m.
    const QStringList colunas = CamposDoFiltroDoResumoMov(sentido);
    QStringList nomes;
    for (const QString &c : colunas)
        nomes << (c == u"m.unidade" ? QStringLiteral("m.unidade as Unidade") : c);
    return (QStringLiteral("select ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" from (") + MovimentosComOrigemEDestino()
            + QStringLiteral(") m where 1 = 0"))
        .toUtf8();
}

}

// The direction picks the form's name, its title and the dataset's name together. The options are
// stored by value, so later clicks in the options window don't reach a form already built.
TResumoMovVisualizacao::TResumoMovVisualizacao(QWidget *dono, TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             sentido == TSentidoDoResumo::Entradas ? QStringLiteral("ResumoMovEntradaVisualizacao") : QStringLiteral("ResumoMovSaidaVisualizacao"),
                             tituloDoResumoMov(sentido)),
      Principal(sentido == TSentidoDoResumo::Entradas ? QStringLiteral("ResumoEntradas") : QStringLiteral("ResumoSaidas")), sentido_(sentido),
      opcoes_(opcoes)
{
    Ligar(Principal, ConsultaDoResumoMov(sentido, opcoes, {}), QStringLiteral("Linhas"), report::Orientation::Portrait);
}

// Reads the summary through LerResumoMov on the company connection, with the form's filter and its
// values, and not from the rows of Principal. The returned reference points into this form and
// lives no longer than it.
const TResumoMovCalculado &TResumoMovVisualizacao::Resumo()
{
    if (!calculado_) {
        // The flag is raised only after the read succeeds, so a read that throws is tried again at
        // the next call. A separate flag also lets a summary with no lines count as computed.
        resumo_ = LerResumoMov(ModuloDados->Empresa, sentido_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return resumo_;
}

QStringList TResumoMovVisualizacao::TextoDasLinhas() { return TextoDoResumoMov(sentido_, opcoes_, Resumo(), MascaraDoGrupo()); }

// The field statement is a temporary byte array that lives until the base constructor returns, so
// its pointer is good during that call only.
TResumoMov::TResumoMov(QWidget *dono, TSentidoDoResumo sentido, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, sentido == TSentidoDoResumo::Entradas ? QStringLiteral("ResumoMovEntrada") : QStringLiteral("ResumoMovSaida"),
                          tituloDoResumoMov(sentido), camposDoResumoMov(sentido).constData(), std::move(solicitante)),
      sentido_(sentido)
{
    const bool entradas = sentido == TSentidoDoResumo::Entradas;
    const TPeriodo periodo = Periodo(pgnOpcoes, QString::fromUtf8("Período"), QStringLiteral("grpPeriodo"), QStringLiteral("edtDataIni"),
                                     QStringLiteral("edtDataFim"), entradas ? QStringLiteral("De") : QStringLiteral("De:"), QString::fromUtf8("Até"),
                                     TInicioDoPeriodo::Nenhum);
    edtDataIni = periodo.Inicio;
    edtDataFim = periodo.Fim;
    NaPagina(periodo.Grupo);

    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), pgnOpcoes);
    mostrar->setObjectName(QStringLiteral("gbxMostrar"));
    auto *lm = new QGridLayout(mostrar);
    int i = 0;
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido)) {
        auto *c = new QCheckBox(QString::fromUtf8(t.Rotulo), mostrar);
        // The object name doubles as the key in Marcas, and Opcoes looks the box up by the same
        // Nome. Two kinds sharing a name would leave just one box reachable.
        c->setObjectName(QString::fromLatin1(t.Nome));
        c->setChecked(t.Marcado);
        lm->addWidget(c, 0, i++);
        Marcas[c->objectName()] = c;
        LembrarMarca(c);
    }
    NaPagina(mostrar);

    auto *outros = new QWidget(pgnOpcoes);
    auto *lo = new QGridLayout(outros);
    lo->setContentsMargins(0, 0, 0, 0);
    cbxOrdem = new QComboBox(outros);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    // Items go in by the order of the shared list, because Opcoes hands on the bare index of the
    // choice and not its text.
    for (const auto &o : OrdensDoResumoMov(sentido))
        cbxOrdem->addItem(QString::fromUtf8(o.first));
    cbxTotalizar = new QComboBox(outros);
    cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
    for (const TValorDoResumoMov &v : ValoresDoResumoMov(sentido))
        cbxTotalizar->addItem(QString::fromUtf8(v.Item));
    auto *rOrdem = new QLabel(QStringLiteral("Ordem"), outros);
    rOrdem->setBuddy(cbxOrdem);
    auto *rTotalizar = new QLabel(QStringLiteral("Totalizar valores por"), outros);
    rTotalizar->setBuddy(cbxTotalizar);
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), outros);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    lo->addWidget(rOrdem, 0, 0);
    lo->addWidget(cbxOrdem, 0, 1);
    lo->addWidget(rTotalizar, 1, 0);
    lo->addWidget(cbxTotalizar, 1, 1);
    lo->addWidget(ckbUnidadeauxiliar, 2, 0, 1, 2);
    NaPagina(outros);
    LembrarIndice(cbxOrdem);
    LembrarIndice(cbxTotalizar);

    // the framework's field order gives way to "Ordem"
    Concluir(CamposDoFiltroDoResumoMov(sentido));
}

// Tipos collects the code letters of the checked kinds in list order. It stays empty when none is
// checked, which CriarTelaDeVisualizacao refuses before it builds the data form.
TOpcoesDoResumoMov TResumoMov::Opcoes() const
{
    TOpcoesDoResumoMov o;
    o.Inicio = edtDataIni->date();
    o.Fim = edtDataFim->date();
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido_))
        if (QCheckBox *c = Marcas.value(QString::fromLatin1(t.Nome)); c && c->isChecked())
            o.Tipos += QLatin1Char(t.Codigo);
    // A combo box with nothing selected reports -1, which becomes 0, the first choice.
    o.Valor = std::max(0, cbxTotalizar->currentIndex());
    o.Ordem = std::max(0, cbxOrdem->currentIndex());
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    // The customization is asked about only for entries; for exits the test stops at the direction
    // and the option stays false.
    o.PrecoDaFilial = sentido_ == TSentidoDoResumo::Entradas && PersonalizacaoCliente(16);
    return o;
}

TVisualizacaoDeRelatorio *TResumoMov::CriarTelaDeVisualizacao()
{
    const TOpcoesDoResumoMov o = Opcoes();
    if (o.Tipos.isEmpty())
        throw EErro(QString::fromUtf8("Você deve definir pelo menos um tipo de movimento a mostrar"));
    return new TResumoMovVisualizacao(ui::mainWindow(), sentido_, o);
}

void TResumoMov::AplicarFiltroNaQueryPrincipal()
{
    // The condition travels twice: its text goes inside the statement, and the whole object goes
    // along with the swap. The statement is built from the current controls, not from the copy in
    // the data form.
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    TrocarConsultaPrincipal(ConsultaDoResumoMov(sentido_, Opcoes(), condicao.texto), condicao, qobject_cast<TVisualizacaoDoEstoque *>(ObterTelaDeVisualizacao()));
}

void TResumoMov::PassarParametros()
{
    auto *tela = qobject_cast<TResumoMovVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const TOpcoesDoResumoMov o = Opcoes();
    // Names the statement doesn't carry are skipped, so the three dates can be offered whatever
    // the direction.
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = tela->Principal.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    // no start takes every movement up to the end; the last day whole
    por("DataIni", QDateTime(o.Inicio.isNull() ? QDate(1900, 1, 1) : o.Inicio, QTime(0, 0)));
    // With an end of 31/03, DataFim is 31/03 at 00:00 and DepoisDoFim is 01/04 at 00:00. Without
    // an end, DepoisDoFim goes as a null value.
    por("DataFim", QDateTime(o.Fim, QTime(0, 0)));
    por("DepoisDoFim", o.Fim.isNull() ? QVariant() : QVariant(QDateTime(o.Fim.addDays(1), QTime(0, 0))));
}

QString TResumoMov::DescricaoDasOpcoes()
{
    const TOpcoesDoResumoMov o = Opcoes();
    const bool entradas = sentido_ == TSentidoDoResumo::Entradas;
    // The labels are found by testing the codes already gathered in Tipos, so the printed text
    // follows the same choice as the statement. A missing start prints as an empty string.
    QStringList marcados;
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido_))
        if (o.Tipos.contains(QLatin1Char(t.Codigo)))
            marcados << QString::fromUtf8(t.Rotulo);
    return (entradas ? QStringLiteral("Período: de ") : QStringLiteral("Período de consumo de: ")) + o.Inicio.toString(QStringLiteral("dd/MM/yyyy"))
           + QString::fromUtf8(" até ") + o.Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\nTotalizar valores por: ")
           + cbxTotalizar->currentText() + QStringLiteral("\r\nMostrar: ") + marcados.join(u',');
}

QString TResumoMov::DescricaoDaOrdem() { return QStringLiteral("Ordem: ") + cbxOrdem->currentText(); }

void AbrirResumoMovEntrada(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoMov(ui::mainWindow(), TSentidoDoResumo::Entradas, std::move(solicitante)));
}

void AbrirResumoMovSaida(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoMov(ui::mainWindow(), TSentidoDoResumo::Saidas, std::move(solicitante)));
}

// Each menu choice opens a new window and moves into it the requester taken from the menu's
// request.
void RegistrarResumoMov()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoEntradas, [](const TPedidoDoMenu &p) { AbrirResumoMovEntrada(p.Solicitante()); }},
                            {itm::itmResumoMovimentacaoSaidas, [](const TPedidoDoMenu &p) { AbrirResumoMovSaida(p.Solicitante()); }}});
}

}
