/*
 * Runs the tyre board: a vehicle list, the axle layout and meter of the current vehicle, a button
 * per situation, and a filtered tyre list. A change of vehicle goes through qryVeiculoAfterScroll,
 * which refreshes layout, meter and list; buttons and tyre filters go straight to
 * SelecionarPneusGrid, where an empty argument means the situation shown last. That method takes a
 * statement built once per situation and replaces its numbered comment lines with the current
 * conditions. Drags and double clicks open the movement dialog, and a confirmed movement reloads
 * the board through AtualizarPneus. The board's own queries are read-only.
 */
#include "fleet/pneus/PneuTroca.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/UnidadesDoMedidor.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "fleet/pneus/MovimentacaoPneu.h"
#include "fleet/pneus/PneuCnf.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

using namespace os_detalhe;

namespace {

// A double click on the layout's picture lists the vehicle's tyres, as one on the vehicle list.
class TDuploCliqueNaImagem : public QObject {
public:
    // A child of the object passed in, so the filter goes away together with the picture it
    // watches.
    TDuploCliqueNaImagem(QObject *dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            acao_();
            // True ends the event here; the picture itself does not see the double click.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao_;
};

// The tyre grid: a drag starts from its current row when the board allows it.
class TGradePneus : public TGradeEdicao {
public:
    explicit TGradePneus(TPneuTroca *quadro) : TGradeEdicao(quadro), quadro_(quadro) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // The grid handles the press first, so the question whether a drag may start is asked
        // about the row just clicked.
        TGradeEdicao::mousePressEvent(e);
        arrastar_ = e->button() == Qt::LeftButton && quadro_->PodeArrastarDaGrade();
        inicio_ = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Until a drag is due the grid gets the move events as usual, for instance to extend a
        // selection.
        if (!arrastar_ || (e->position().toPoint() - inicio_).manhattanLength() < QApplication::startDragDistance()) {
            TGradeEdicao::mouseMoveEvent(e);
            return;
        }
        // Disarmed before exec, whose own event loop could deliver more moves and start a second
        // drag.
        arrastar_ = false;
        // The tyre comes from the dataset's current record, not from the place under the pointer.
        QDrag *drag = ArrastoDePneu(this, QStringLiteral("grade"), quadro_->qryPneus.fieldByName(QStringLiteral("Id Pneu")).asInteger());
        drag->exec(Qt::MoveAction);
    }

private:
    TPneuTroca *quadro_;
    QPoint inicio_;
    bool arrastar_ = false;
};

// What a column of the tyre lists needs joined beyond the tyre and its product.
enum : unsigned { jHistorico = 1, jPedido = 2, jFornecedor = 4, jServico = 8, jVenda = 16 };

// One column a list can read: the name used in ColunasDaSituacao, its SQL text and the joins that
// text needs. The bits must include the whole chain: a supplier's name hangs on the order, which
// hangs on the history row, so it carries 1 + 2 + 4 = 7.
struct TColunaDaLista {
    const char *nome, *expressao;
    unsigned juncoes;
};

// every column a list may read, in the order of the statement
const TColunaDaLista kColunasDasListas[] = {
    {"Dimensão", "r.Dimensão", 0},
    {"Construção", "r.Construção", 0},
    {"Marca", "coalesce(p.Marca, r.MARCA) as Marca", 0},
    {"Modelo", "coalesce(p.Modelo, r.Modelo) as Modelo", 0},
    {"Código", "p.Código", 0},
    {"Eixo", "p.Eixo", 0},
    {"Posição", "p.Posição", 0},
    {"Acumulado", "p.Acumulado", 0},
    {"Estado", "p.Estado", 0},
    {"Id Pneu", "p.ID_Pneu as [Id Pneu]", 0},
    {"Data", "h.Data", jHistorico},
    {"Entrada", "h.Data as Entrada", jHistorico},
    {"Histórico", "h.Histórico", jHistorico},
    {"Id Histórico", "h.ID_PneuHis as [Id Histórico]", jHistorico},
    {"Medidor", "h.Medidor", jHistorico},
    {"Nº do pedido", "ped.NUMPED as [Nº do pedido]", jHistorico | jPedido},
    {"Data do pedido", "ped.DATAEMI as [Data do pedido]", jHistorico | jPedido},
    {"Entrega", "pit.ENTREGA as Entrega", jHistorico | jPedido},
    {"Nome do fornecedor", "f.NOMECAD as [Nome do fornecedor]", jHistorico | jPedido | jFornecedor},
    {"Ni NS", "ns.NUMINT as [Ni NS]", jHistorico | jPedido | jServico},
    {"Código NS", "ns.CODDOC as [Código NS]", jHistorico | jPedido | jServico},
    {"Nº NS", "ns.NUMDOC as [Nº NS]", jHistorico | jPedido | jServico},
    {"Série NS", "ns.SERDOC as [Série NS]", jHistorico | jPedido | jServico},
    {"Data serviço", "ns.DATAEMI as [Data serviço]", jHistorico | jPedido | jServico},
    {"Ni NV", "nv.NUMINT as [Ni NV]", jHistorico | jVenda},
    {"Código NV", "nv.CODDOC as [Código NV]", jHistorico | jVenda},
    {"Nº NV", "nv.NUMDOC as [Nº NV]", jHistorico | jVenda},
    {"Série NV", "nv.SERDOC as [Série NV]", jHistorico | jVenda},
    {"Data venda", "nv.DATAEMI as [Data venda]", jHistorico | jVenda},
    {"Serviço", "case when ns.NUMINT is not null then 'Pronto' when ped.NUMPED is not null then 'Em execução' else 'Não solicitado' end as Serviço",
     jHistorico | jPedido | jServico},
    {"Vendido", "case when nv.NUMINT is not null then 'Sim' else 'Não' end as Vendido", jHistorico | jVenda},
    {"OrdemServiço", "case when ns.NUMINT is not null then '2' when ped.NUMPED is null then '1' else '3' end as OrdemServiço",
     jHistorico | jPedido | jServico},
    {"OrdemVenda", "case when nv.NUMINT is not null then '2' else '1' end as OrdemVenda", jHistorico | jVenda},
};

// The columns the grid shows, in order, as a name with an optional width after a tab: "Estado\t8"
// is 8 wide. MontarSqlDaSituacao cuts the width off and looks the name up in kColunasDasListas, so
// a name missing from that table would be shown without being read.
QStringList ColunasDaSituacao(const QString &s, bool integrada)
{
    const auto u = [](const char *t) { return QString::fromUtf8(t); };
    if (s == u"Veículo")
        return {u("Código\t20"), u("Eixo"), u("Posição"), u("Marca\t13"), u("Construção\t13"), u("Dimensão\t12"), u("Estado\t8"),
                u("Modelo\t12"), u("Entrada\t10"), u("Medidor"), u("Acumulado"), u("Id Pneu"), u("Id Histórico")};
    if (s == u"Estoque")
        return {u("Código\t20"), u("Estado\t8"), u("Marca\t13"), u("Modelo\t12"), u("Dimensão\t12"), u("Construção\t13"), u("Acumulado"),
                u("Id Pneu")};
    if (s == u"Conserto" || s == u"Recapagem") {
        QStringList c{u("Código\t20")};
        // The order and service columns appear only with integrated maintenance; the plain list
        // stays short.
        if (integrada)
            c << u("Serviço\t12");
        c << u("Dimensão\t12") << u("Marca\t13") << u("Acumulado") << u("Data\t10");
        if (integrada)
            c << u("Entrega\t10") << u("Nome do fornecedor\t20") << u("Nº do pedido\t8") << u("Data do pedido\t10") << u("Ni NS\t8")
              << u("Código NS\t4") << u("Nº NS\t8") << u("Série NS\t3") << u("Data serviço\t10") << u("Histórico\t20");
        return c << u("Id Pneu\t8") << u("Id Histórico\t8");
    }
    // Reached by the remaining situations, the scrapped and written-off tyres, whose lists tell
    // whether the tyre was sold.
    return {u("Código\t20"), u("Vendido"), u("Dimensão\t12"), u("Marca\t13"), u("Acumulado"), u("Data\t10"), u("Ni NV\t8"),
            u("Código NV\t4"), u("Nº NV\t8"), u("Série NV\t3"), u("Data venda\t10"), u("Histórico\t20"), u("Id Pneu\t8"),
            u("Id Histórico\t8")};
}

// The statement of a situation's list: the columns it shows, its colours, drags and order read
// and nothing more (an order or a sale reads the rest from the tyre's own row). A list without
// the last history row finds the situation of a tyre without its own as that row would give it.
QString MontarSqlDaSituacao(const QString &situacao)
{
    // The integrated set is read whatever the setting, so one kept text serves both; the grid then
    // leaves out what it should not show.
    QStringList nomes;
    for (const QString &c : ColunasDaSituacao(situacao, true))
        nomes << c.section(u'\t', 0, 0);
    // Drags need the tyre id. A name listed twice does no harm, because the loop below walks the
    // table and takes each entry once.
    nomes << QStringLiteral("Id Pneu");
    // These are read even where they are not shown: the row colours, the sort order and the drag
    // test depend on them.
    if (situacao == u"Conserto" || situacao == u"Recapagem")
        nomes << QString::fromUtf8("Serviço") << QStringLiteral("Entrega") << QString::fromUtf8("OrdemServiço");
    else if (situacao != u"Veículo" && situacao != u"Estoque")
        nomes << QStringLiteral("Vendido") << QStringLiteral("OrdemVenda") << QStringLiteral("Data venda");
    QStringList colunas;
    unsigned juncoes = 0;
    // The columns come out in the table's order, not the grid's. The joins add up on the way: the
    // stock list needs none of the optional ones and leaves the mask at 0.
    for (const TColunaDaLista &c : kColunasDasListas)
        if (nomes.contains(QString::fromUtf8(c.nome))) {
            colunas << QString::fromUtf8(c.expressao);
            juncoes |= c.juncoes;
        }
    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral("\nfrom PNEU p left join REF r on r.NUMREF = p.NUMREF\n");
    // the last history row and the situation as dbo.ObterUltPneuHis and dbo.ObterStatusPneu answer, read in the statement
    const char *const ultimo = "select top 1 x.%1 from PneuHis x where x.ID_Pneu = p.ID_Pneu order by x.Data desc, x.ID_PneuHis desc";
    // A left join on the one latest row: a tyre without history stays in the list, with these
    // columns null.
    if (juncoes & jHistorico)
        sql += QStringLiteral("left join PneuHis h on h.ID_PneuHis = (") + QString::fromUtf8(ultimo).arg(QStringLiteral("ID_PneuHis")) + QStringLiteral(")\n");
    // Joined for every list, because the branch condition put in later reads vp.Local.
    sql += QString::fromUtf8("left join Veículo vp on vp.Veículo = p.Veículo\n");
    // The joins from here on build on aliases made before them, pit on h and f on ped, so their
    // order must stay.
    if (juncoes & jPedido)
        sql += QStringLiteral("left join PEDIDOIT pit on pit.ID_ITEM = h.ID_PEDIDOIT left join PEDIDO ped on ped.NUMPED = pit.NUMPED\n");
    if (juncoes & jFornecedor)
        sql += QStringLiteral("left join CADASTRO f on f.NUMCAD = ped.FORNECEDOR\n");
    if (juncoes & jServico)
        sql += QStringLiteral("left join DOCPAGIT nsi on nsi.Id_ItemPedidoIt = pit.ID_ITEM left join DOCPAG ns on ns.NUMINT = nsi.NUMINT\n");
    if (juncoes & jVenda)
        sql += QStringLiteral("left join DOCRECIT nvi on nvi.ID_ITEM = h.ID_DOCRECIT left join DOCREC nv on nv.NUMINT = nvi.NUMINT\n");
    // When the history row is joined its field is at hand; otherwise the same latest row is looked
    // up in a subquery, with the same result.
    const QString operacao = juncoes & jHistorico ? QString::fromUtf8("h.Operação")
                                                  : u'(' + QString::fromUtf8(ultimo).arg(QString::fromUtf8("Operação")) + u')';
    // The tyre's own situation counts first, then the operation of its last history row, then the
    // stock. A tyre with a blank situation and no history is therefore listed under 'Estoque'.
    sql += QString::fromUtf8("where coalesce(nullif(rtrim(p.Situação), ''), %1, 'Estoque') = :Situacao\n").arg(operacao);
    // Places for conditions. One that is not replaced stays a comment and changes nothing; the
    // fifth must be last because it also receives the order by.
    return sql + QStringLiteral("/*Linha 1*/\n/*Linha 2*/\n/*Linha 3*/\n/*Linha 4*/\n/*Linha 5*/\n");
}

// each situation's text made once: it depends on nothing else
QString SqlDaSituacao(const QString &situacao)
{
    static QHash<QString, QString> feitos;
    auto it = feitos.constFind(situacao);
    if (it == feitos.cend())
        it = feitos.insert(situacao, MontarSqlDaSituacao(situacao));
    // Returned by value, so the caller can replace lines in its copy without touching the kept
    // text.
    return *it;
}

// Up to 15 significant digits without trailing zeros: 1234.50 is shown as 1234.5.
QString Numero(double v) { return QString::number(v, 'g', 15); }

const QString kFiltroVazio = QStringLiteral("background: #d7e4f2;");

}

// The background of one row, from its situation and the dates or sale read with it. An invalid
// colour means the row keeps the grid's own.
QColor CorDoPneuNaGrade(const QString &situacao, const QString &servico, const QDate &entrega, const QString &vendido, const QDate &hoje)
{
    // the pale yellow of hints
    const QColor info(0xFF, 0xFF, 0xE1);
    if (situacao == u"Recapagem" || situacao == u"Conserto") {
        // The service state is decided before the date, so a finished service stays cyan however
        // late its delivery was.
        if (servico == u"Pronto")
            return QColor(Qt::cyan);
        if (servico == QString::fromUtf8("Não solicitado"))
            return QColor(Qt::red);
        // the order is running: due or late in yellow
        return entrega.isValid() && entrega <= hoje ? QColor(Qt::yellow) : info;
    }
    // Here yellow marks what is still to be sold; sold tyres turn pale.
    if (situacao == u"Sucata" || situacao == u"Baixado")
        return vendido == u"Sim" ? info : QColor(Qt::yellow);
    return {};
}

TDocumentosDoQuadroDePneus &DocumentosDoQuadroDePneus()
{
    // One set of functions for the whole program. A function left empty is allowed: the menu
    // action tests it before the call.
    static TDocumentosDoQuadroDePneus d;
    return d;
}

TBotaoSituacaoPneu::TBotaoSituacaoPneu(TPneuTroca *quadro, const QString &nome, const QString &legenda, const QString &situacao)
    : QToolButton(quadro), quadro_(quadro)
{
    setObjectName(nome);
    setText(legenda);
    // The hint is also the button's value: it goes as it is to the list query and to the movement
    // dialog, so it must be the exact name of the situation.
    setToolTip(situacao);
    setCheckable(true);
    setAcceptDrops(true);
}

void TBotaoSituacaoPneu::dragEnterEvent(QDragEnterEvent *e)
{
    QString origem;
    // The tyre id is not needed yet; for data that is no tyre the origin stays empty and the drag
    // is refused.
    PneuDoArrasto(e->mimeData(), &origem);
    // from the grid, not onto the list it came from
    if (origem == u"rotulo" || (origem == u"grade" && !isChecked())) {
        e->acceptProposedAction();
        setBackgroundRole(QPalette::Highlight);
    } else {
        e->ignore();
    }
}

void TBotaoSituacaoPneu::dragLeaveEvent(QDragLeaveEvent *) { setBackgroundRole(QPalette::Button); }

void TBotaoSituacaoPneu::dropEvent(QDropEvent *e)
{
    // A drop comes instead of a leave event, so the highlight has to be removed here as well.
    setBackgroundRole(QPalette::Button);
    const int pneu = PneuDoArrasto(e->mimeData());
    e->acceptProposedAction();
    // After a cancelled or failed movement the button and the list stay as they were.
    if (quadro_->MoverPneuParaSituacao(pneu, toolTip())) {
        setChecked(true);
        quadro_->SelecionarPneusGrid(toolTip());
    }
}

// Builds the queries, the controls and the remembered settings, then opens the vehicle list, which
// loads the rest. Without ModuloDados the window is still built, but no query gets a connection
// and nothing is opened.
TPneuTroca::TPneuTroca(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("PneuTroca"));
    setWindowTitle(QString::fromUtf8("Pneu: Registro de movimentações"));
    setAttribute(Qt::WA_DeleteOnClose);
    // the operator's places: the vehicles' place, and the tyres' stock place
    if (ModuloDados) {
        // The restrictions become part of the statement texts, so they must be ready before the
        // vehicle query is written below.
        ObterRestricoesDoOperador(locais_, troLocal);
        restricaoDosVeiculos_ = MontarRestricaoOperador(locais_, QString(), QStringLiteral("v.Local"), troLocal);
        restricaoDosPneus_ = MontarRestricaoOperador(locais_, QString(), QStringLiteral("p.LocalDeEstoque"), troLocal);
    }
    for (db::Dataset *d : {&qryVeiculo, &qryPneus, &qryPneusDoVeiculo, &qryMedidor}) {
        d->setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
        d->setLockType(db::LockType::ReadOnly);
    }
    // An empty branch lets every vehicle pass the first condition; otherwise the vehicle's place
    // must belong to the branch. The operator's restriction is added to either case.
    qryVeiculo.setSql(QString::fromUtf8("select e.PREFIXO, v.Veículo, v.Modelo, v.Tipo, v.Marca, v.Descrição, v.Cor, v.AnoFabricação, v.AnoModelo, "
                                        "v.Configuração, v.Placa, v.UnidadeMedidor, v.Local from Veículo v left join EQUIPSM e on e.Veículo = v.Veículo\n"
                                        "where (:Filial = '' or v.Local in (select l.LOCAL from LOCAL l where l.FILIAL = :Filial))\n")
                      + (restricaoDosVeiculos_.Condicao.isEmpty() ? QString() : QStringLiteral("and ") + restricaoDosVeiculos_.Condicao + u'\n')
                      + QString::fromUtf8("order by e.PREFIXO, v.Veículo"));
    qryPneusDoVeiculo.setSql(QString::fromUtf8("select ID_Pneu, Código, Posição from PNEU where Veículo = :Veiculo"));
    // Three columns in one row, read by number in MostrarMedidorVeiculo: 0 unit, 1 meter, 2
    // accumulated. Their order must match there.
    qryMedidor.setSql(QString::fromUtf8("select (select v.UnidadeMedidor from Veículo v where v.Veículo = :Veiculo) as UnidadeMedidor, "
                                        "dbo.ObterMedidorVeiculoNaData( :Veiculo, :Data ) as Marcação, "
                                        "dbo.ObterAcumuladoVeiculoNaData( :Veiculo, :Data ) as Acumulado"));
    qryPneus.setSql(SqlDaSituacao(QString::fromUtf8("Veículo")));

    auto *principal = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    // Adds a caption and a field to the top filter row, wherever in the constructor it is called
    // from.
    const auto campo = [&](const char *nome, const char *rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        filtros->addWidget(e);
        return e;
    };
    edtFilial = campo("edtFilial", "Filial:");
    edtVeiculo = campo("edtVeiculo", "Prefixo:");
    lblMedidor = new QLabel(this);
    lblMedidor->setObjectName(QStringLiteral("lblMedidor"));
    lblAcumulado = new QLabel(this);
    lblAcumulado->setObjectName(QStringLiteral("lblAcumulado"));
    lblPlaca = new QLabel(this);
    lblPlaca->setObjectName(QStringLiteral("lblPlaca"));
    DefinirEstilo(lblPlaca, QStringLiteral("background: red; color: white; font-weight: bold;"));
    filtros->addWidget(lblMedidor);
    filtros->addWidget(lblAcumulado);
    filtros->addWidget(lblPlaca);
    principal->addLayout(filtros);
    grdVeiculo = new ui::DatasetGrid(this);
    grdVeiculo->setObjectName(QStringLiteral("grdVeiculo"));
    // Each entry is a field name, a width and, where it differs from the name, a title, separated
    // by tabs.
    grdVeiculo->setSelected({QStringLiteral("PREFIXO\t10\tPrefixo"), QString::fromUtf8("Veículo\t6"), QStringLiteral("Modelo\t20"),
                             QStringLiteral("Tipo\t3"), QStringLiteral("Marca\t20"), QString::fromUtf8("Descrição\t30"), QStringLiteral("Cor\t15"),
                             QString::fromUtf8("AnoFabricação\t4\tFabricação"), QStringLiteral("AnoModelo\t4\tModelo")});
    grdVeiculo->setDataSource(&dtsVeiculo);
    divisor = new QSplitter(Qt::Vertical, this);
    divisor->setObjectName(QStringLiteral("divisor"));
    // Neither the vehicle list nor the lower panel can be dragged down to nothing.
    divisor->setChildrenCollapsible(false);
    divisor->addWidget(grdVeiculo);
    pnlInferior = new QWidget(divisor);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    auto *inferior = new QVBoxLayout(pnlInferior);
    inferior->setContentsMargins(0, 0, 0, 0);
    divisor->addWidget(pnlInferior);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 3);
    principal->addWidget(divisor, 1);
    auto *meio = new QHBoxLayout;
    pnlConfiguracao = new QWidget(this);
    pnlConfiguracao->setObjectName(QStringLiteral("pnlConfiguracao"));
    // The size of one layout frame, so the panel does not shrink when a vehicle has no layout.
    pnlConfiguracao->setMinimumSize(452, 201);
    new QHBoxLayout(pnlConfiguracao);
    pnlConfiguracao->layout()->setContentsMargins(0, 0, 0, 0);
    meio->addWidget(pnlConfiguracao);
    auto *pnlDireito = new QVBoxLayout;
    auto *grupo = new QButtonGroup(this);
    grupo->setExclusive(false);
    for (const TSituacaoDePneu &s : SituacoesDePneu()) {
        // A situation without a button name gets no button.
        if (!*s.botao)
            continue;
        auto *b = new TBotaoSituacaoPneu(this, QLatin1String(s.botao), QString::fromUtf8(s.legenda), QString::fromUtf8(s.situacao));
        botoes << b;
        pnlDireito->addWidget(b);
        // The argument is the state after the click: releasing a button goes back to the vehicle's
        // tyres. setChecked does not emit clicked, so raising the others does not come back here.
        connect(b, &QToolButton::clicked, this, [this, b](bool abaixado) {
            // at most one down, all may be up
            for (TBotaoSituacaoPneu *outro : botoes)
                if (outro != b)
                    outro->setChecked(false);
            SelecionarPneusGrid(abaixado ? b->toolTip() : QString::fromUtf8("Veículo"));
        });
    }
    pnlDireito->addStretch();
    meio->addLayout(pnlDireito);
    inferior->addLayout(meio);
    auto *titulo = new QHBoxLayout;
    pnlTituloGridPneus = new QLabel(this);
    pnlTituloGridPneus->setObjectName(QStringLiteral("pnlTituloGridPneus"));
    titulo->addWidget(pnlTituloGridPneus, 1);
    edtFiltro = new QComboBox(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setEditable(true);
    // The combo must not add entries by itself; LembrarFiltro decides what is kept and in which
    // order.
    edtFiltro->setInsertPolicy(QComboBox::NoInsert);
    edtFiltro->setMinimumWidth(120);
    titulo->addWidget(edtFiltro);
    edtModelo = campo("edtModelo", "Modelo:");
    edtDimensao = campo("edtDimensao", "Dimensão:");
    inferior->addLayout(titulo);
    grdPneus = new TGradePneus(this);
    grdPneus->setObjectName(QStringLiteral("grdPneus"));
    grdPneus->setDataSource(&dtsPneus);
    grdPneus->setContextMenuPolicy(Qt::CustomContextMenu);
    // the lists pick whole tyres: a click selects its row, which the orders and the sale take
    grdPneus->setSelectionBehavior(QAbstractItemView::SelectRows);
    inferior->addWidget(grdPneus, 1);
    ppmPneus = new QMenu(this);
    ppmPneus->setObjectName(QStringLiteral("ppmPneus"));
    ppiGerarPedidoOuVenda = ppmPneus->addAction(QString());
    ppiGerarPedidoOuVenda->setObjectName(QStringLiteral("ppiGerarPedidoOuVenda"));
    connect(ppiGerarPedidoOuVenda, &QAction::triggered, this, &TPneuTroca::ppiGerarPedidoOuVendaClick);
    // The menu's entry is named or hidden just before it opens, from the selection at that moment.
    connect(ppmPneus, &QMenu::aboutToShow, this, &TPneuTroca::ppmPneusPopup);
    connect(grdPneus, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { ppmPneus->popup(grdPneus->viewport()->mapToGlobal(p)); });
    connect(grdVeiculo, &ui::DatasetGrid::recordActivated, this, [this] { SelecionarPneusGrid(QString::fromUtf8("Veículo")); });
    connect(edtVeiculo, &QLineEdit::textChanged, this, &TPneuTroca::edtVeiculoChange);
    // The list follows the filter at each change of its text; the text is remembered only when
    // editing ends.
    connect(edtFiltro, &QComboBox::editTextChanged, this, [this] { SelecionarPneusGrid(QString()); });
    connect(edtFiltro->lineEdit(), &QLineEdit::editingFinished, this, [this] { LembrarFiltro(edtFiltro->currentText()); });
    for (QLineEdit *e : {edtFilial, edtModelo, edtDimensao}) {
        // Enter moves on; leaving the field applies what was typed
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        // A new branch changes the vehicle list and, through it, the tyres; model and dimension
        // touch just the tyre list.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e == edtFilial) {
                edtFilialExit();
            } else {
                SelecionarPneusGrid(QString());
            }
        });
    }
    // Set before the query opens, so that the first scroll can already load the board.
    qryVeiculo.afterScroll.set([this](db::Dataset &) { qryVeiculoAfterScroll(); });
    // Needs a value before the first opening; empty stands for all branches.
    qryVeiculo.paramByName(QStringLiteral("Filial")).setValue(QString());
    PassarParametrosDaRestricao(qryVeiculo, restricaoDosVeiculos_);
    // the placement, the branch typed and the last filters, kept with the window
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // The storage is set up again right before the placement is read back.
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };
    Memoria.addText(QStringLiteral("edtFilial_Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    Memoria.addInteger(QStringLiteral("pnlInferior.Height"), [this] { return pnlInferior->height(); }, [this](int altura) {
        // The splitter's sizes count only after the layout has been worked out, hence this call
        // before they are read.
        layout()->activate();
        const QList<int> alturas = divisor->sizes();
        // A stored height of 200 in a total of 600 gives 400 and 200. One of 700 gives 1 and 599,
        // so the vehicle list keeps at least a pixel.
        const int total = alturas.value(0) + alturas.value(1);
        if (altura > 0 && total > 0)
            divisor->setSizes({std::max(1, total - altura), std::min(altura, total - 1)});
    });
    // the active control by name; a combo's editor counts as the combo
    Memoria.addText(QStringLiteral("ActiveControl"), [this] {
        // Climbs from the focused widget to the first one with a name of its own, passing over
        // Qt's internal ones. Nothing is stored when that ends at the board itself.
        QWidget *w = focusWidget();
        while (w && w != this && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w && w != this && isAncestorOf(w) ? w->objectName() : QString();
    }, [this](const QString &nome) {
        // A name that no longer exists, or a control that cannot take the focus now, is passed
        // over.
        QWidget *w = nome.isEmpty() ? nullptr : findChild<QWidget *>(nome);
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            w->setFocus();
    });
    Memoria.addStrings(QStringLiteral("Filtro"), [this] {
        QStringList itens;
        for (int i = 0; i < edtFiltro->count(); ++i)
            itens << edtFiltro->itemText(i);
        return itens;
    }, [this](const QStringList &itens) {
        // Without the blocker, filling the combo would change its text and reload the tyre list.
        const QSignalBlocker bloqueio(edtFiltro);
        edtFiltro->clear();
        edtFiltro->addItems(itens.mid(0, kFiltrosLembrados));
        // The remembered filters are offered but none is applied: the text starts empty.
        edtFiltro->setCurrentIndex(-1);
        edtFiltro->setEditText(QString());
    });
    // An empty colour leaves the cell as it is. Lists without colours keep coresDasLinhas_ empty,
    // so the range test is what ends the matter for them.
    grdPneus->CorDaCelula = [this](int linha, db::Field *campo, bool atual) -> QColor {
        // the highlighted cells and the code keep their colours
        if (atual || !campo || campo->fieldName() == QString::fromUtf8("Código") || linha < 0 || linha >= coresDasLinhas_.size()
            || grdPneus->selectionModel()->isRowSelected(linha))
            return {};
        return coresDasLinhas_.at(linha);
    };
    if (ModuloDados) {
        // carregado_ tells whether opening already went through the scroll handler; if not, it is
        // called by hand, so the board is loaded once and not twice.
        qryVeiculo.open();
        // the opening may have scrolled to the first vehicle already
        if (!carregado_)
            qryVeiculoAfterScroll();
    }
}

TPneuTroca::~TPneuTroca() = default;

// Keeps the latest filters first and without duplicates: with A, B and C remembered, using C again
// gives C, A, B. Blank text is ignored.
void TPneuTroca::LembrarFiltro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    // The steps below change the editor's text for a moment, and each change would reload the tyre
    // list.
    const QSignalBlocker bloqueio(edtFiltro);
    const int existente = edtFiltro->findText(t);
    if (existente >= 0)
        edtFiltro->removeItem(existente);
    edtFiltro->insertItem(0, t);
    // The oldest entries, at the end, go first once the limit is passed.
    while (edtFiltro->count() > kFiltrosLembrados)
        edtFiltro->removeItem(edtFiltro->count() - 1);
    // Puts the text just remembered back into the editor, which removing its old entry may have
    // changed.
    edtFiltro->setCurrentIndex(0);
}

void TPneuTroca::DefinirEstilo(QWidget *w, const QString &estilo)
{
    // A style sheet restyles the control and its children (a combo box makes its popup for
    // it): a hidden board keeps the colours for its showing, a shown one applies a change only.
    if (!isVisible()) {
        // A later style for the same control replaces the waiting one, so showEvent applies the
        // last one asked for.
        estilosPendentes_.insert(w, estilo);
        return;
    }
    // Once the board is visible a waiting style would be out of date, so it is dropped.
    estilosPendentes_.remove(w);
    if (w->styleSheet() != estilo)
        w->setStyleSheet(estilo);
}

void TPneuTroca::showEvent(QShowEvent *e)
{
    // the colours before the first paint
    for (auto it = estilosPendentes_.cbegin(); it != estilosPendentes_.cend(); ++it)
        if (it.key()->styleSheet() != it.value())
            it.key()->setStyleSheet(it.value());
    // Emptied after use, so that a later showing does not bring back old colours.
    estilosPendentes_.clear();
    QWidget::showEvent(e);
    // Showings that come from the window system, such as after minimising, and later ones of the
    // same window restore nothing; the user's changes would be lost.
    if (e->spontaneous() || restaurado_)
        return;
    restaurado_ = true;
    Posicionamento.restore();
    Memoria.restore();
    // the remembered branch applies at once
    if (!edtFilial->text().trimmed().isEmpty())
        edtFilialExit();
}

void TPneuTroca::closeEvent(QCloseEvent *e)
{
    if (isVisible()) {
        // Saved before the base class runs and while the window is still visible. A board closed
        // without being shown leaves the stored settings alone.
        Posicionamento.save();
        Memoria.save();
    }
    QWidget::closeEvent(e);
}

// Runs the vehicle query again for the typed branch; the parameter changes while the query is
// closed.
void TPneuTroca::edtFilialExit()
{
    qryVeiculo.close();
    qryVeiculo.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    qryVeiculo.open();
    // Called directly too, so that a branch without vehicles also clears the layout and the meter.
    qryVeiculoAfterScroll();
}

TBotaoSituacaoPneu *TPneuTroca::BotaoAbaixado() const
{
    // Null means that no situation is chosen and the list belongs to the vehicle.
    for (TBotaoSituacaoPneu *b : botoes)
        if (b->isChecked())
            return b;
    return nullptr;
}

// Brings the board in line with the current vehicle: layout frame first, then its tyres, the meter
// and the list. It runs on scrolling, and also by hand after an opening.
void TPneuTroca::qryVeiculoAfterScroll()
{
    // 0 stands for no vehicle, with the query closed or empty, and the steps below test for it.
    const int veiculo = qryVeiculo.isActive() && !qryVeiculo.isEmpty() ? qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).asInteger() : 0;
    // While a prefix is typed, each key searches again. If the search stays on the same vehicle
    // there is nothing new to load, except the first time.
    if (localizando_ && carregado_ && veiculo == veiculoAtual_)
        return;
    carregado_ = true;
    const int numero = veiculo > 0 ? qryVeiculo.fieldByName(QString::fromUtf8("Configuração")).asInteger() : 0;
    // the frame of the vehicle shown stays: a drop or a double click may still be on its stack
    if (veiculo != veiculoAtual_ || !configuracao_ || configuracao_->Configuracao() != numero) {
        // Stored before the frame is made, because the methods called below read the vehicle from
        // here.
        veiculoAtual_ = veiculo;
        if (configuracao_) {
            configuracao_->hide();
            // Deleted later rather than at once, since one of its event handlers may still be
            // running; hiding it takes it off the screen immediately.
            configuracao_->deleteLater();
        }
        // Null for a layout number outside the known range; the board then works without a
        // drawing.
        configuracao_ = veiculo > 0 ? CriarConfiguracaoPneu(pnlConfiguracao, numero) : nullptr;
        if (configuracao_) {
            pnlConfiguracao->layout()->addWidget(configuracao_);
            configuracao_->aoMovimentar = [this] { AtualizarPneus(); };
            configuracao_->imgCnf->installEventFilter(
                new TDuploCliqueNaImagem(configuracao_->imgCnf, [this] { SelecionarPneusGrid(QString::fromUtf8("Veículo")); }));
        }
    }
    AtualizarConfiguracao();
    MostrarMedidorVeiculo();
    const QString prefixo = veiculoAtual_ > 0 ? qryVeiculo.fieldByName(QStringLiteral("PREFIXO")).asString().trimmed() : QString();
    // The coloured field says that its text is not the prefix of the vehicle shown.
    DefinirEstilo(edtVeiculo, edtVeiculo->text() == prefixo ? QString() : QStringLiteral("background: #d7e4f2;"));
    // With a button down the situation stays and the list is read again, since its branch may
    // follow the vehicle. With none down the new vehicle's tyres are listed.
    SelecionarPneusGrid(BotaoAbaixado() ? QString() : QString::fromUtf8("Veículo"));
}

void TPneuTroca::AtualizarConfiguracao()
{
    if (!configuracao_)
        return;
    qryPneusDoVeiculo.close();
    qryPneusDoVeiculo.paramByName(QStringLiteral("Veiculo")).setValue(veiculoAtual_);
    qryPneusDoVeiculo.open();
    // Mounted tyres by position, with id and code. Should two rows name the same position, the
    // later one counts.
    QHash<QString, std::pair<int, QString>> montados;
    for (qryPneusDoVeiculo.first(); !qryPneusDoVeiculo.eof(); qryPneusDoVeiculo.next())
        montados.insert(qryPneusDoVeiculo.fieldByName(QString::fromUtf8("Posição")).asString().trimmed(),
                        {qryPneusDoVeiculo.fieldByName(QStringLiteral("ID_Pneu")).asInteger(),
                         qryPneusDoVeiculo.fieldByName(QString::fromUtf8("Código")).asString().trimmed()});
    for (TRotuloPneu *r : configuracao_->Rotulos()) {
        const QString codigo = ObterValorDica(r->toolTip(), QString::fromUtf8("Posição"));
        TFormaPneu *forma = configuracao_->LocalizarForma(codigo);
        const auto it = montados.constFind(codigo);
        const bool ocupada = it != montados.cend();
        // Exactly one of the two markers is visible at a position: the label with its tyre or the
        // empty shape.
        forma->setVisible(!ocupada);
        r->setVisible(ocupada);
        if (ocupada)
            TPneuCnf::MostrarCodigoPneu(r, it->second);
        // Rebuilt from the shape's hint, so lines from an earlier load do not pile up. A free
        // position of vehicle 12 still gets "Veículo=12", which a drop needs to know its target,
        // but an empty "Id Pneu", which Pneu() reads as 0.
        r->setToolTip(forma->toolTip() + QString::fromUtf8("\r\nVeículo=") + QString::number(veiculoAtual_) + QStringLiteral("\r\nId Pneu=")
                      + (ocupada ? QString::number(it->first) : QString()) + QStringLiteral("\r\nCod. Pneu=") + (ocupada ? it->second : QString()));
    }
}

void TPneuTroca::MostrarMedidorVeiculo()
{
    if (!ModuloDados || veiculoAtual_ <= 0) {
        // Without a vehicle the old readings must not stay on the screen.
        lblMedidor->clear();
        lblAcumulado->clear();
        lblPlaca->clear();
        return;
    }
    // The vehicle's unit, meter and accumulated as they are now, in one statement of the board's
    // own: the shared vehicle module stays on the vehicle another window chose.
    qryMedidor.close();
    qryMedidor.paramByName(QStringLiteral("Veiculo")).setValue(veiculoAtual_);
    // A null date asks for the present reading instead of one on a given day.
    qryMedidor.paramByName(QStringLiteral("Data")).setValue(QVariant(QMetaType::fromType<QDateTime>()));
    qryMedidor.open();
    // A reading the database does not have comes as null and is shown as 0.
    const auto valor = [this](int coluna) { return qryMedidor.field(coluna).isNull() ? 0.0 : qryMedidor.field(coluna).asFloat(); };
    const double medidor = valor(1), acumulado = valor(2);
    const QString unidade = QString::fromLatin1(UnidadeDoMedidor(qryMedidor.field(0).asString()).unidadeDasMensagens);
    // The three values are copied above, because the fields cannot be relied on after closing.
    qryMedidor.close();
    lblPlaca->setText(qryVeiculo.fieldByName(QStringLiteral("Placa")).asString());
    // A unit that starts with K is captioned as an odometer; any other, an empty one included, as
    // an hour meter.
    const bool odometro = qryVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().startsWith(u'K');
    lblMedidor->setText((odometro ? QString::fromUtf8("Odômetro: ") : QString::fromUtf8("Horímetro: ")) + Numero(medidor) + u' ' + unidade);
    lblAcumulado->setText(QStringLiteral("Acumulado: ") + Numero(acumulado) + u' ' + unidade);
}

// Loads the tyre list for a situation with the filters typed: picks the text, puts the conditions
// in, sets the parameters, opens, then colours and titles the grid. Failures are shown to the user
// and not passed on.
void TPneuTroca::SelecionarPneusGrid(const QString &argumento)
{
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    qryPneus.disableControls();
    // Turns the controls on again on every way out, a failure included; otherwise the grid would
    // stop following the query.
    const auto religar = qScopeGuard([this] { qryPneus.enableControls(); });
    try {
        // Empty repeats the last situation, or the vehicle's tyres when there was none. This is
        // how filters and reloads keep the list the user chose.
        const QString situacao = argumento.isEmpty() ? (ultimaSituacao_.isEmpty() ? QString::fromUtf8("Veículo") : ultimaSituacao_) : argumento;
        ultimaSituacao_ = situacao;
        qryPneus.close();
        QString sql = SqlDaSituacao(situacao);
        QString ordem = QString::fromUtf8("order by p.Código");
        if (situacao == u"Veículo") {
            // This list goes with no button down, and callers such as a double click on the layout
            // do not raise the buttons themselves.
            for (TBotaoSituacaoPneu *b : botoes)
                b->setChecked(false);
            sql.replace(QStringLiteral("/*Linha 1*/"), QString::fromUtf8("and p.Veículo = :Veiculo"));
        } else if (situacao == u"Conserto" || situacao == u"Recapagem") {
            // OrdemServiço puts tyres without an order first ('1'), then finished ones ('2'), then
            // running ones ('3'), by delivery date within each group.
            ordem = QString::fromUtf8("order by OrdemServiço, Entrega, p.Código");
        } else if (situacao == u"Sucata" || situacao == u"Baixado") {
            // Unsold tyres come first ('1'), then the sold ones ('2') with the latest sale on top.
            ordem = QString::fromUtf8("order by OrdemVenda, [Data venda] desc, p.Código");
        }
        // The condition is added only when something was typed; the parameter exists only with it,
        // which is why the values are set through findParam further down.
        const QString filtro = edtFiltro->currentText().trimmed();
        if (!filtro.isEmpty())
            sql.replace(QStringLiteral("/*Linha 2*/"), QString::fromUtf8("and p.Código like :Filtro"));
        if (!edtModelo->text().trimmed().isEmpty())
            sql.replace(QStringLiteral("/*Linha 3*/"), QStringLiteral("and coalesce(p.Modelo, r.Modelo) = :Modelo"));
        if (!edtDimensao->text().trimmed().isEmpty())
            sql.replace(QStringLiteral("/*Linha 4*/"), QString::fromUtf8("and r.Dimensão = :Dimensao"));
        // the places of the typed branch, else of the current vehicle's branch (through its
        // prefix), read by the list's own statement
        const QString filial = edtFilial->text().trimmed();
        // Decides both the text and, after it, which of the two parameters is set; the two places
        // must use the same test.
        const bool daFilialDoVeiculo = filial.isEmpty() && veiculoAtual_ > 0;
        const QString daFilial = daFilialDoVeiculo ? QString::fromUtf8("(select lv.FILIAL from Veículo v join EQUIPSM e on e.Veículo = v.Veículo "
                                                                        "join LOCAL lv on lv.LOCAL = v.Local where v.Veículo = :VeiculoDaFilial)")
                                                   : QStringLiteral(":Filial");
        // A mounted tyre belongs to the place of its vehicle, any other to its stock place. The
        // order closes the statement, so it goes in last, after the operator's restriction.
        sql.replace(QStringLiteral("/*Linha 5*/"), QStringLiteral("and coalesce(vp.Local, p.LocalDeEstoque) in (select l.LOCAL from LOCAL l where l.FILIAL = ")
                                                       + daFilial + QStringLiteral(")\n")
                                                       + (restricaoDosPneus_.Condicao.isEmpty() ? QString()
                                                                                                 : QStringLiteral("and ") + restricaoDosPneus_.Condicao + u'\n')
                                                       + ordem);
        // The parameters come from the text, so the statement must be set before values are given.
        qryPneus.setSql(sql);
        PassarParametrosDaRestricao(qryPneus, restricaoDosPneus_);
        qryPneus.paramByName(QStringLiteral("Situacao")).setValue(situacao);
        // Null when the first line stayed a comment, that is for the lists not tied to a vehicle.
        if (db::Param *p = qryPneus.findParam(QStringLiteral("Veiculo")))
            p->setValue(veiculoAtual_);
        // Finds the text anywhere in the code: 12 becomes %12%. A % typed by the user works as a
        // wildcard as well.
        if (db::Param *p = qryPneus.findParam(QStringLiteral("Filtro")))
            p->setValue(u'%' + filtro + u'%');
        if (db::Param *p = qryPneus.findParam(QStringLiteral("Modelo")))
            p->setValue(edtModelo->text().trimmed());
        if (db::Param *p = qryPneus.findParam(QStringLiteral("Dimensao")))
            p->setValue(edtDimensao->text().trimmed());
        // a vehicle whose branch cannot be found lists no tyre
        if (daFilialDoVeiculo)
            qryPneus.paramByName(QStringLiteral("VeiculoDaFilial")).setValue(veiculoAtual_);
        else
            qryPneus.paramByName(QStringLiteral("Filial")).setValue(filial);
        qryPneus.open();
        // the installation may show the entry as a short date, without its time
        if (PersonalizacaoCliente(19))
            if (db::Field *entrada = qryPneus.findField(QStringLiteral("Entrada")))
                entrada->setDisplayFormat(QStringLiteral("ddddd"));
        // Emptied for every list, so the colours of the previous one cannot fall on the new rows.
        coresDasLinhas_.clear();
        // only the service and sale lists have colours of their own
        if (situacao == u"Recapagem" || situacao == u"Conserto" || situacao == u"Sucata" || situacao == u"Baixado") {
            // Delivery dates are compared with the server's day and not the workstation's clock.
            const QDate hoje = ModuloDados->ObterDataServidor();
            // the service lists read no sale, the sale lists no service
            const db::Field *servico = qryPneus.findField(QString::fromUtf8("Serviço")), *entrega = qryPneus.findField(QStringLiteral("Entrega")),
                            *vendido = qryPneus.findField(QStringLiteral("Vendido"));
            coresDasLinhas_.reserve(qryPneus.recordCount());
            // One colour per record in the query's order, so the grid's row number is the index
            // into the list.
            for (qryPneus.first(); !qryPneus.eof(); qryPneus.next())
                coresDasLinhas_ << CorDoPneuNaGrade(situacao, servico ? servico->asString() : QString(), entrega ? entrega->asDateTime().date() : QDate(),
                                                    vendido ? vendido->asString() : QString(), hoje);
            // The walk above ended past the last record; the list starts at its top again.
            qryPneus.first();
        }
        // Three states: tinted while the filter is empty, yellow when it finds nothing, plain when
        // it finds tyres.
        DefinirEstilo(edtFiltro, filtro.isEmpty()      ? kFiltroVazio
                                 : qryPneus.isEmpty() ? QStringLiteral("background: yellow;")
                                                      : QString());
        const bool integrada = ManutencaoIntegradaNosComandos();
        // The query holds the integrated columns anyway; here they are left out of the grid when
        // maintenance is not integrated.
        grdPneus->setSelected(ColunasDaSituacao(situacao, integrada));
        grdPneus->applySelected();
        const TSituacaoDePneu *s = SituacaoDePneu(situacao);
        pnlTituloGridPneus->setText(s ? QString::fromUtf8(s->titulo) : QString());
        // Several tyres can go into one order or one sale, so the service and sale lists allow
        // more than one row.
        grdPneus->setMultiSelect(situacao != u"Veículo" && situacao != u"Estoque");
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TPneuTroca::SelecionarPneusGrid"));
    }
}

void TPneuTroca::AtualizarPneus()
{
    // The empty argument keeps the situation on view. Layout and meter follow, since the movement
    // may have changed what is mounted.
    SelecionarPneusGrid(QString());
    AtualizarConfiguracao();
    MostrarMedidorVeiculo();
}

bool TPneuTroca::PodeArrastarDaGrade() const
{
    // mounted tyres leave from the layout; a tyre whose order is running stays where it is
    const TBotaoSituacaoPneu *b = BotaoAbaixado();
    if (!b || !qryPneus.isActive() || qryPneus.isEmpty())
        return false;
    // A drag carries a single tyre id, so with several rows selected, or none, it does not start.
    if (grdPneus->multiSelect() && grdPneus->selectedRows().size() != 1)
        return false;
    if ((b->objectName() == u"spbRecape" || b->objectName() == u"spbConserto")
        && qryPneus.fieldByName(QString::fromUtf8("Serviço")).asString() == QString::fromUtf8("Em execução"))
        return false;
    return true;
}

// True only when at least one row is selected and the field has this value in all of them. A
// failure is shown and counts as no.
bool TPneuTroca::VerificarSelecionados(const QString &campo, const QString &valor)
{
    try {
        const QList<int> linhas = grdPneus->selectedRows();
        if (linhas.isEmpty())
            return false;
        // The check moves the query's current record, so the place is noted here and restored on
        // every way out, before the controls are turned on again.
        const int volta = qryPneus.recNo();
        qryPneus.disableControls();
        const auto religar = qScopeGuard([&] {
            qryPneus.setRecNo(volta);
            qryPneus.enableControls();
        });
        for (const int linha : linhas) {
            // Grid rows count from 0, records from 1: row 4 is record 5.
            qryPneus.setRecNo(linha + 1);
            if (qryPneus.fieldByName(campo).asString() != valor)
                return false;
        }
        return true;
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TPneuTroca::VerificarSelecionados"));
        return false;
    }
}

// Offers an order for tyres that were not sent yet, or a sale for unsold ones. One selected tyre
// in another state hides the entry for the whole selection.
void TPneuTroca::ppmPneusPopup()
{
    const TBotaoSituacaoPneu *b = BotaoAbaixado();
    // Empty with no button down, which fits neither case and hides the entry.
    const QString nome = b ? b->objectName() : QString();
    if ((nome == u"spbRecape" || nome == u"spbConserto") && VerificarSelecionados(QString::fromUtf8("Serviço"), QString::fromUtf8("Não solicitado"))) {
        ppiGerarPedidoOuVenda->setText(nome == u"spbRecape" ? QStringLiteral("Fazer pedido de recapagem...") : QStringLiteral("Fazer pedido de conserto..."));
        ppiGerarPedidoOuVenda->setVisible(true);
    } else if ((nome == u"spbSucata" || nome == u"spbBaixa") && VerificarSelecionados(QStringLiteral("Vendido"), QString::fromUtf8("Não"))) {
        ppiGerarPedidoOuVenda->setText(QStringLiteral("Vender..."));
        ppiGerarPedidoOuVenda->setVisible(true);
    } else {
        ppiGerarPedidoOuVenda->setVisible(false);
    }
}

void TPneuTroca::ppiGerarPedidoOuVendaClick()
{
    TAmpulheta ampulheta;
    const TBotaoSituacaoPneu *b = BotaoAbaixado();
    const QString nome = b ? b->objectName() : QString();
    TDocumentosDoQuadroDePneus &d = DocumentosDoQuadroDePneus();
    bool confirmado = false;
    if (nome == u"spbRecape" || nome == u"spbConserto") {
        // The order window is supplied from outside; when it is not there the user is told and
        // nothing else happens.
        if (!d.pedidoDeServico) {
            AvisarJanelaAusente(QStringLiteral("de pedido de compra"));
            return;
        }
        // 1 asks for a retreading order, 2 for a repair order.
        confirmado = d.pedidoDeServico(this, *grdPneus, nome == u"spbRecape" ? 1 : 2);
    } else {
        if (!d.notaDeVenda) {
            AvisarJanelaAusente(QStringLiteral("de nota de venda"));
            return;
        }
        confirmado = d.notaDeVenda(this, *grdPneus);
    }
    // A confirmed document changes the service or sale state of the rows, so the same situation is
    // read again with its new colours and order.
    if (confirmado && b)
        SelecionarPneusGrid(b->toolTip());
}

// Also used by the buttons' drops, which need the answer to know whether to switch to the new
// situation.
bool TPneuTroca::MoverPneuParaSituacao(int pneu, const QString &situacao)
{
    TAmpulheta ampulheta;
    // No destination tyre, vehicle or position: the tyre goes to a situation, not to a wheel.
    const bool feito = AbrirMovimentacaoPneu(pneu, 0, situacao, 0, QString(), QString());
    if (feito)
        AtualizarPneus();
    return feito;
}

void TPneuTroca::edtVeiculoChange()
{
    const QString texto = edtVeiculo->text().trimmed();
    // Tells qryVeiculoAfterScroll, which the searches below can set off, that a stop on the same
    // vehicle needs no reload. The guard clears it on every way out.
    localizando_ = true;
    const auto fim = qScopeGuard([this] { localizando_ = false; });
    // The prefix is tried first and then the vehicle number, so a prefix made of digits wins over
    // a vehicle with that number.
    bool achou = qryVeiculo.isActive() && !texto.isEmpty() && qryVeiculo.locate(QStringLiteral("PREFIXO"), texto);
    if (!achou && qryVeiculo.isActive()) {
        bool numero = false;
        const int v = texto.toInt(&numero);
        // Text that is no number searches for vehicle 0.
        achou = qryVeiculo.locate(QString::fromUtf8("Veículo"), numero ? v : 0);
    }
    // Set after the searches: a vehicle found by its number would otherwise keep the tint that the
    // scroll handler gives to text differing from the prefix.
    DefinirEstilo(edtVeiculo, achou ? QString() : QStringLiteral("background: #d7e4f2;"));
}

void AbrirPneuTroca()
{
    TAmpulheta ampulheta;
    // Nobody has to delete the window: it deletes itself on closing, and the main window is its
    // parent.
    MostrarForm(new TPneuTroca(ui::mainWindow()));
}
