/*
 * Opens the options windows of the seven consumption reports and feeds each one's computed lines
 * to its preview. One window class, TConsumo, and one data form, TConsumoVisualizacao, serve all
 * the variants, with TVarianteDoConsumo choosing title, statement, option fields and reader.
 * CriarTelaDeVisualizacao copies the chosen dates and place into a Calcular callback, which runs
 * the matching Ler function when Linhas is first called. The filter reaches that callback through
 * filtro_ and valoresDoFiltro_, filled by AplicarFiltroNaQueryPrincipal, so that step has to come
 * before the lines are asked for. RegistrarConsumo ties the windows to the menu.
 */
#include "PD/consumo/RelConsumo.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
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
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDoConsumo(TVarianteDoConsumo v)
{
    switch (v) {
    case TVarianteDoConsumo::PorProduto: return QStringLiteral("Consumo por produto");
    case TVarianteDoConsumo::ComVariacao: return QString::fromUtf8("Consumo por produto com variação");
    case TVarianteDoConsumo::Resumido: return QStringLiteral("Consumo Resumido");
    case TVarianteDoConsumo::PorProdutoPorLocal: return QStringLiteral("Consumo por produto por local");
    case TVarianteDoConsumo::PorRequisitante: return QStringLiteral("Consumo por requisitante");
    case TVarianteDoConsumo::PorRequisitanteVariacao: return QString::fromUtf8("Consumo por requisitante com variação");
    case TVarianteDoConsumo::PorCategoria: return QString::fromUtf8("Relatório Consumo Por Categoria");
    }
    return {};
}

// The base of the options window gets this name as it is; the data form gets it with
// "Visualizacao" appended, so the two stay distinct.
QString nomeDoConsumo(TVarianteDoConsumo v)
{
    switch (v) {
    case TVarianteDoConsumo::PorProduto: return QStringLiteral("ConsumoPorProduto");
    case TVarianteDoConsumo::ComVariacao: return QStringLiteral("ConsumoPorProdutoVariacao");
    case TVarianteDoConsumo::Resumido: return QStringLiteral("ConsumoResumido");
    case TVarianteDoConsumo::PorProdutoPorLocal: return QStringLiteral("ConsumoPorProdutoPorLocal");
    case TVarianteDoConsumo::PorRequisitante: return QStringLiteral("ConsumoPorRequisitante");
    case TVarianteDoConsumo::PorRequisitanteVariacao: return QStringLiteral("ConsumoPorRequisitanteVariacao");
    case TVarianteDoConsumo::PorCategoria: return QStringLiteral("RelatorioConsumoPorCategoria");
    }
    return {};
}

// "where 1 = 0" makes these statements return no rows: they serve for their column names and types
// alone.
const char *const kCamposDoConsumoPorProduto =
    "select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, r.Fornecedor as FORNECEDOR, r.TipRef as TIPREF, r.Unidade as UNIDADE\n"
    "  from REF r where 1 = 0";
const char *const kCamposDoConsumoComVariacao = "select r.Numref as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF from REF r where 1 = 0";
const char *const kCamposDoConsumoPorRequisitante = "select c.NUMCAD as NUMCAD, c.NOMECAD as NOMECAD from CADASTRO c where 1 = 0";

bool porRequisitante(TVarianteDoConsumo v) { return v == TVarianteDoConsumo::PorRequisitante || v == TVarianteDoConsumo::PorRequisitanteVariacao; }

// the by-product members have a period; the month-by-month ones a start date alone
bool porProduto(TVarianteDoConsumo v) { return v != TVarianteDoConsumo::ComVariacao && !porRequisitante(v); }

// The requesters are tested first because porProduto is a plain "everything else" test.
// PorCategoria falls under the by-product fields, although its filter controls are hidden.
const char *camposDoConsumo(TVarianteDoConsumo v)
{
    return porRequisitante(v) ? kCamposDoConsumoPorRequisitante : porProduto(v) ? kCamposDoConsumoPorProduto : kCamposDoConsumoComVariacao;
}

// The 5 is meant for PorRequisitanteVariacao; call it for the two requester variants alone. The
// statement and the reader both take their month count from here, so the columns asked for and the
// columns read agree.
int mesesDoRequisitante(TVarianteDoConsumo v) { return v == TVarianteDoConsumo::PorRequisitante ? 12 : 5; }

// the statement of each member, with the operator's filter
QString consultaDoConsumo(TVarianteDoConsumo v, bool porLocal, const QString &filtro)
{
    // porLocal matters to PorProduto alone, and PorCategoria drops the filter too. There is no
    // default case, so a compiler that warns about unhandled enumerators points here when a
    // variant is added.
    switch (v) {
    case TVarianteDoConsumo::PorProduto: return ConsultaDoConsumoPorProduto(porLocal, filtro);
    case TVarianteDoConsumo::Resumido: return ConsultaDoConsumoResumido(filtro);
    case TVarianteDoConsumo::PorProdutoPorLocal: return ConsultaDoConsumoPorProdutoPorLocal(filtro);
    case TVarianteDoConsumo::ComVariacao: return ConsultaDoConsumoComVariacao(filtro);
    case TVarianteDoConsumo::PorRequisitante:
    case TVarianteDoConsumo::PorRequisitanteVariacao: return ConsultaDoConsumoPorRequisitante(mesesDoRequisitante(v), filtro);
    case TVarianteDoConsumo::PorCategoria: return ConsultaDoConsumoPorCategoria();
    }
    return {};
}

}

TConsumoVisualizacao::TConsumoVisualizacao(QWidget *dono, TVarianteDoConsumo variante)
    : TVisualizacaoDoEstoque(dono, nomeDoConsumo(variante) + QStringLiteral("Visualizacao"), tituloDoConsumo(variante))
{
    // The statement is bound here without place or filter; AplicarFiltroNaQueryPrincipal later
    // builds the one that carries the operator's choices.
    Ligar(Consumo, consultaDoConsumo(variante, false, {}), QStringLiteral("Linhas"));
}

// Calcular runs on the first call and its result is kept, so asking again does not query the
// database again. An empty report is kept as well, since the flag and not the list tells whether
// it was computed. If Calcular throws, the flag stays false and the next call tries again.
const QStringList &TConsumoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = Calcular ? Calcular() : QStringList();
        calculado_ = true;
    }
    return linhas_;
}

QStringList TConsumoVisualizacao::TextoDasLinhas() { return Linhas(); }

// Builds the option fields the variant needs and leaves the others null. The later methods test
// edtDatafim, cbxFiltrarLocal and edtLocal for null instead of asking for the variant again, so
// creating a field here also switches on its handling there.
TConsumo::TConsumo(QWidget *dono, TVarianteDoConsumo variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, nomeDoConsumo(variante), tituloDoConsumo(variante), camposDoConsumo(variante), std::move(solicitante)),
      variante_(variante)
{
    // the summarised report has the by-product report's period and fields, without the place's filter
    // the month-by-month members take a start date alone
    const bool porProduto = pd::porProduto(variante);
    // The pd:: prefix is needed: a local is already in scope inside its own initialiser, so the
    // bare name would mean the bool being declared and not the function.
    const bool porRequisitante = pd::porRequisitante(variante);
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoConsumo"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    const QDate hoje = Hoje();
    edtDataini = modelos::CampoDeData(caixa, QStringLiteral("edtDataini"), 1950);
    // The period starts out as the current month: opened on 17/02/2024, it proposes 01/02/2024
    // and, where there is an end date, 29/02/2024.
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    auto *de = new QLabel(porProduto ? QStringLiteral("De:") : QStringLiteral("Data inicial"), caixa);
    de->setBuddy(edtDataini);
    l->addWidget(de, 0, 0);
    l->addWidget(edtDataini, 0, 1);
    if (porProduto) {
        edtDatafim = modelos::CampoDeData(caixa, QStringLiteral("edtDatafim"), 1950);
        edtDatafim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
        auto *ate = new QLabel(QString::fromUtf8("Até:"), caixa);
        ate->setBuddy(edtDatafim);
        l->addWidget(ate, 0, 2);
        l->addWidget(edtDatafim, 0, 3);
    }
    // The place controls exist for this variant alone, so elsewhere cbxFiltrarLocal, edtLocal and
    // cbxLocal stay null.
    if (variante == TVarianteDoConsumo::PorProduto) {
        cbxFiltrarLocal = new QCheckBox(QStringLiteral("Filtrar por local"), caixa);
        cbxFiltrarLocal->setObjectName(QStringLiteral("cbxFiltrarLocal"));
        const TCodigoDaLista locais =
            CodigoDaLista(caixa, QStringLiteral("edtLocal"), QStringLiteral("cbxLocal"), 3, QStringLiteral("select DESCLOC, LOCAL from LOCAL order by DESCLOC"));
        edtLocal = locais.Codigo;
        cbxLocal = locais.Lista;
        const auto habilitar = [this] {
            edtLocal->setEnabled(cbxFiltrarLocal->isChecked());
            cbxLocal->setEnabled(cbxFiltrarLocal->isChecked());
        };
        connect(cbxFiltrarLocal, &QCheckBox::toggled, this, habilitar);
        // toggled fires on a change only, so the first state has to be set by hand; the box starts
        // unchecked and both place fields start disabled.
        habilitar();
        l->addWidget(cbxFiltrarLocal, 1, 0, 1, 2);
        l->addWidget(edtLocal, 2, 0);
        l->addWidget(cbxLocal, 2, 1, 1, 3);
    }
    // Has to be tested before porProduto, which is also true for this variant; the other way round
    // the filter controls would stay visible.
    if (variante == TVarianteDoConsumo::PorCategoria) {
        // its statement takes no filter and has one order
        modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini});
        memFiltro->hide();
        btnFiltro->hide();
        cbxIgnorarFiltro->hide();
    } else if (porProduto) {
        modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini});
    } else {
        // the whole date is typed; its month starts the five
        modelos::GuardarDatas(MemoriaLocal, {edtDataini});
    }
    // The names follow the column order of the field statement chosen by camposDoConsumo: NUMCAD,
    // NOMECAD for requesters; NUMREF, CODREF, IDENT and so on by product; NUMREF, IDENT, TIPREF
    // first with variation. Changing one of those statements means changing this list with it. The
    // prefix t is the alias the fields are addressed by.
    const QStringList nomes = porRequisitante ? QStringList{QStringLiteral("t.NUMCAD"), QStringLiteral("t.NOMECAD")} : QStringList{QStringLiteral("t.NUMREF"), porProduto ? QStringLiteral("t.CODREF") : QStringLiteral("t.IDENT"),
                            porProduto ? QStringLiteral("t.IDENT") : QStringLiteral("t.TIPREF"), QStringLiteral("t.FORNECEDOR"),
                            QStringLiteral("t.TIPREF"), QStringLiteral("t.UNIDADE")};
    // by product the framework's field order stays
    Concluir(nomes, !porProduto || variante == TVarianteDoConsumo::PorCategoria);
}

// Checks the period before the form is created, then hands the form a callback that does the
// reading later.
TVisualizacaoDeRelatorio *TConsumo::CriarTelaDeVisualizacao()
{
    if (edtDatafim)
        ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    auto *tela = new TConsumoVisualizacao(ui::mainWindow(), variante_);
    // An invalid QDate stands for "no end date"; the variants without edtDatafim do not use it.
    const QDate inicio = edtDataini->date(), fim = edtDatafim ? edtDatafim->date() : QDate();
    // The code in edtLocal counts only while the box is checked. Otherwise the place is passed
    // empty, even if a code is still written in the disabled field.
    const QString local = cbxFiltrarLocal && cbxFiltrarLocal->isChecked() ? edtLocal->text().trimmed() : QString();
    // Dates and place are captured by value, so editing the window afterwards does not alter this
    // preview. The filter is read through this at the moment of the call, which lets
    // AplicarFiltroNaQueryPrincipal run after the form is created; it also means the window must
    // still exist when the lines are computed.
    tela->Calcular = [this, inicio, fim, local]() {
        if (variante_ == TVarianteDoConsumo::PorProduto)
            return LerConsumoPorProduto(ModuloDados->Empresa, inicio, fim, local, filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::Resumido)
            return LerConsumoResumido(ModuloDados->Empresa, inicio, fim, filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::PorProdutoPorLocal)
            return LerConsumoPorProdutoPorLocal(ModuloDados->Empresa, inicio, fim, filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::PorRequisitante || variante_ == TVarianteDoConsumo::PorRequisitanteVariacao)
            return LerConsumoPorRequisitante(ModuloDados->Empresa, inicio, mesesDoRequisitante(variante_), filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::PorCategoria)
            return LerConsumoPorCategoria(ModuloDados->Empresa, inicio, fim);
        // What remains here is ComVariacao, the one variant whose reader returns structured rows
        // that still have to be turned into text. A new variant without its own test above would
        // land here as well.
        return TextoDoConsumoComVariacao(LerConsumoComVariacao(ModuloDados->Empresa, inicio, filtro_, valoresDoFiltro_));
    };
    return tela;
}

void TConsumo::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    const bool porLocal = cbxFiltrarLocal && cbxFiltrarLocal->isChecked();
    // PorCategoria passes an empty text because its statement has no place for a condition.
    TrocarConsultaPrincipal(consultaDoConsumo(variante_, porLocal, variante_ == TVarianteDoConsumo::PorCategoria ? QString() : condicao.texto), condicao);
    filtro_ = condicao.texto;
    valoresDoFiltro_.clear();
    // The values are taken from the main query's own parameters, so this has to follow
    // TrocarConsultaPrincipal. The map is cleared first, or names from an earlier filter would
    // remain in it.
    for (const db::Param &p : ObterQueryPrincipal().params())
        valoresDoFiltro_.insert(p.name(), p.value());
}

// Fills the parameters of the data form's own statement; Calcular does not use them, as it hands
// its dates and filter to the Ler functions directly.
void TConsumo::PassarParametros()
{
    auto *tela = qobject_cast<TConsumoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const QDate inicio = edtDataini->date(), fim = edtDatafim ? edtDatafim->date() : QDate();
    // Each variant's statement has its own set of parameters, so a name that is not found is
    // skipped. That allows one list of assignments to serve them all.
    const auto por = [&](const QString &nome, const QVariant &v) {
        if (db::Param *p = tela->Consumo.params().find(nome))
            p->setValue(v);
    };
    // the last day whole; the months calendar months from the start date's
    por(QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0)));
    por(QStringLiteral("DataIni"), QDateTime(inicio, QTime(0, 0)));
    // The upper bound is the midnight after the last day, to be compared with "before": an end
    // date of 31/01/2024 gives 01/02/2024 00:00, and a movement at 18:00 on the 31st still counts.
    if (fim.isValid()) {
        por(QStringLiteral("DATAFIM"), QDateTime(fim.addDays(1), QTime(0, 0)));
        por(QStringLiteral("DepoisDoFim"), QDateTime(fim.addDays(1), QTime(0, 0)));
    }
    por(QStringLiteral("LOCAL"), edtLocal ? edtLocal->text().trimmed() : QString());
    // M1 to M13 are month starts: from 17/03/2024, M1 is 01/03/2024, M12 is 01/02/2025 and M13 is
    // 01/03/2025. Thirteen bounds are what twelve months need, the last closing the twelfth.
    for (int k = 1; k <= 13; ++k)
        por(QStringLiteral("M%1").arg(k), QDateTime(QDate(inicio.year(), inicio.month(), 1).addMonths(k - 1), QTime(0, 0)));
}

// The period text has to show the months the statement covers, so the additions below go with
// mesesDoRequisitante: the last month is the count less one.
QString TConsumo::DescricaoDasOpcoes()
{
    const QDate inicio = edtDataini->date();
    if (variante_ == TVarianteDoConsumo::PorCategoria)
        return QString::fromUtf8("Período de: %1 até: %2").arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")));
    // Twelve months counting the first: from March 2024 the text ends at February 2025.
    if (variante_ == TVarianteDoConsumo::PorRequisitante)
        return QString::fromUtf8("Período de %1 até %2").arg(MesDoConsumo(inicio), MesDoConsumo(inicio.addMonths(11)));
    // The variants left here all have an end date, so edtDatafim is not null.
    if (variante_ != TVarianteDoConsumo::ComVariacao && variante_ != TVarianteDoConsumo::PorRequisitanteVariacao)
        return QString::fromUtf8("Período de %1 até %2").arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")));
    // Five months counting the first: from March the text ends at July. addMonths shortens a day
    // the target month lacks, but stays within that month, so a start on the 31st names the right
    // one.
    return QString::fromUtf8("Período de %1 até %2").arg(MesDoConsumo(inicio), MesDoConsumo(inicio.addMonths(4)));
}

// The window is created with the main window as parent and handed to MostrarForm; ownership of the
// requester moves into it. The other Abrir functions differ in the variant alone.
void AbrirConsumoPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::PorProduto, std::move(solicitante)));
}

void AbrirConsumoPorProdutoVariacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::ComVariacao, std::move(solicitante)));
}

void AbrirConsumoResumido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::Resumido, std::move(solicitante)));
}

void AbrirConsumoPorProdutoPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::PorProdutoPorLocal, std::move(solicitante)));
}

void AbrirConsumoPorRequisitante(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::PorRequisitante, std::move(solicitante)));
}

void AbrirConsumoPorRequisitanteVariacao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::PorRequisitanteVariacao, std::move(solicitante)));
}

void AbrirRelatorioConsumoPorCategoria(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsumo(ui::mainWindow(), TVarianteDoConsumo::PorCategoria, std::move(solicitante)));
}

// Links each menu item to its Abrir function. The requester is taken from the menu request when
// the item is chosen, so each opening gets the one of its own request.
void RegistrarConsumo()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoConsumoProduto, [](const TPedidoDoMenu &p) { AbrirConsumoPorProduto(p.Solicitante()); }},
                            {itm::imnConsumoPorProdutoComVariacao, [](const TPedidoDoMenu &p) { AbrirConsumoPorProdutoVariacao(p.Solicitante()); }},
                            {itm::imnConsumoResumido, [](const TPedidoDoMenu &p) { AbrirConsumoResumido(p.Solicitante()); }},
                            {itm::imnConsumoPorProdutoELocal, [](const TPedidoDoMenu &p) { AbrirConsumoPorProdutoPorLocal(p.Solicitante()); }},
                            {itm::imnConsumoPorRequisitante, [](const TPedidoDoMenu &p) { AbrirConsumoPorRequisitante(p.Solicitante()); }},
                            {itm::imnConsumoPorRequisitanteComVariacao, [](const TPedidoDoMenu &p) { AbrirConsumoPorRequisitanteVariacao(p.Solicitante()); }},
                            {itm::imnRelatorioConsumoPorCategoria, [](const TPedidoDoMenu &p) { AbrirRelatorioConsumoPorCategoria(p.Solicitante()); }}});
}

}
