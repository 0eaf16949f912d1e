#include "Sf/previsao/SelecionarPrevisao.h"
#include "Repositorio/forms/janela/Janela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/WidgetEvents.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace sf::previsao {

namespace {

constexpr double Tolerancia = 0.0000004;

// The list's own fields, in the statement's order; the two texts made here at the end.
struct TCampoDaLista {
    const char *Nome;
    db::FieldType Tipo;
    int Tamanho;
};
const std::vector<TCampoDaLista> &CamposDaLista()
{
    using T = db::FieldType;
    static const std::vector<TCampoDaLista> campos{
        {"TipoFluxo", T::String, 4},   {"Realizado", T::Float, 0},   {"Pessoa", T::String, 60},    {"NUMDOC", T::String, 20},
        {"CODCONTA", T::String, 10},   {"SERDOC", T::String, 10},    {"HISTORICO", T::String, 250}, {"OPERACAO", T::String, 10},
        {"CODDOC", T::String, 10},     {"NUMCAD", T::Integer, 0},    {"DATAEMI", T::DateTime, 0},  {"SITPGTO", T::String, 1},
        {"NUMINT", T::Integer, 0},     {"LOCAL", T::String, 3},      {"DATAVENC", T::DateTime, 0}, {"VALOR", T::Float, 0},
        {"Tipo", T::String, 20},       {"VALPREV", T::Float, 0},     {"Tabela", T::String, 10},    {"Chave", T::Integer, 0},
        {"Fluxo", T::String, 1},       {"ValorCatCC", T::Float, 0},  {"CONTAEV", T::String, 20},   {"descevento", T::String, 60},
        {"CONTACC", T::String, 20},    {"A09_DESCST", T::String, 60}, {"Histórico completo", T::String, 300},
        {"Documento", T::String, 40},
    };
    return campos;
}

QString Dinheiro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

const std::vector<TColunaDaPrevisao> &ColunasDaPrevisao()
{
    static const std::vector<TColunaDaPrevisao> colunas{
        {"VALPREV", "Previsto", false},
        {"Realizado", "Realizado", false},
        {"VALOR", "Saldo", true},
        {"DATAVENC", "Vencimento", false},
        {"Documento", "Documento", false},
        {"CONTAEV", "Categoria", false},
        {"descevento", "Descrição da categoria", false},
        {"Histórico completo", "Histórico", false},
        {"CONTACC", "Centro de custo", false},
        {"A09_DESCST", "Descrição do centro de custo", false},
        {"DATAEMI", "Emissão", false},
        {"LOCAL", "Local", false},
        {"Pessoa", "Pessoa", false},
        {"NUMINT", "Número", false},
    };
    return colunas;
}

QString ComandoDaLista(bool receber, bool soComSaldo, bool porCategoria, bool porCentro)
{
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString fluxo = receber ? QStringLiteral("+") : QStringLiteral("-");
    const QString pessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    QString sql = QString::fromUtf8(
                      "select '%4' as TipoFluxo, coalesce(r.Realizado, 0) as Realizado, p.NOMECAD as Pessoa, d.NUMDOC, d.CODCONTA, d.SERDOC,"
                      " d.HISTORICO, d.OPERACAO, d.CODDOC, d.%3 as NUMCAD, d.DATAEMI, d.SITPGTO, d.NUMINT, d.LOCAL, d.DATAVENC, d.VALOR,"
                      " d.Tipo, d.VALPREV, '%1' as Tabela, d.NUMINT as Chave, '%2' as Fluxo, c.VALOR as ValorCatCC, c.CONTAEV,"
                      " e.DESCEVENTO as descevento, c.CONTACC, l.A09_DESCST\n"
                      "from %1 d\n"
                      "left join DocfinCls c on c.NUMINT = d.NUMINT and c.FLUXO = '%2'\n"
                      "left join EVENTO e on e.CONTAEV = c.CONTAEV\n"
                      "left join LCBA9 l on l.CONTACC = c.CONTACC\n"
                      "left join CADASTRO p on p.NUMCAD = d.%3\n"
                      "left join (select NUMPREV, sum(REALIZADO) as Realizado from REALIZACOES where FLUXO = '%2' group by NUMPREV) r"
                      " on r.NUMPREV = d.NUMINT\n"
                      "where d.Tipo = 'Previsão' and d.DATAVENC > :DE and d.DATAVENC <= :ATE")
                      .arg(tabela, fluxo, pessoa, receber ? QStringLiteral("Rcto") : QStringLiteral("Pgto"));
    if (soComSaldo)
        sql += QStringLiteral(" and d.VALOR > 0");
    // Typed codes travel as parameters, never in the statement.
    if (porCategoria)
        sql += QStringLiteral(" and c.CONTAEV = :CONTAEV");
    if (porCentro)
        sql += QStringLiteral(" and c.CONTACC = :CONTACC");
    return sql;
}

QString OrdemDaLista(const QString &coluna)
{
    if (coluna.isEmpty())
        return QStringLiteral("TipoFluxo, NUMINT");
    if (coluna.compare(QLatin1String("TipoFluxo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TipoFluxo, HISTORICO, DATAVENC, NUMINT");
    if (coluna.compare(QLatin1String("DATAVENC"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TipoFluxo, DATAVENC, NUMINT");
    return QStringLiteral("TipoFluxo, %1, DATAVENC, NUMINT").arg(coluna);
}

std::vector<std::pair<QDate, double>> ValoresPorVencimento(const std::vector<TPrevisaoEscolhida> &previsoes)
{
    std::map<QDate, double> porDia;
    std::set<int> contadas;
    for (const TPrevisaoEscolhida &p : previsoes)
        if (contadas.insert(p.Numint).second)
            porDia[p.Vencimento] += p.Saldo;
    std::vector<std::pair<QDate, double>> valores;
    for (const auto &[dia, valor] : porDia)
        valores.emplace_back(dia, std::round(valor * 100) / 100);
    return valores;
}

} // namespace sf::previsao

using namespace sf::previsao;

TSelecionarPrevisao::TSelecionarPrevisao(QWidget *dono, bool receber) : QDialog(dono), Receber(receber)
{
    setObjectName(QStringLiteral("SelecionarPrevisao"));
    setWindowTitle(QString::fromUtf8("Previsões"));
    Solicitante = RetirarSolicitantePendente();
    qryPrevisoes.setLocal(true);
    for (const auto &c : CamposDaLista()) {
        db::Field &f = qryPrevisoes.addField(QString::fromUtf8(c.Nome), c.Tipo, c.Tamanho);
        if (c.Tipo == db::FieldType::Float)
            f.setDisplayFormat(QStringLiteral("#,#0.00"));
    }
    // The grid's own flags keep the other columns from typing; the fields stay writable, as
    // the list is filled and the balance actions write through them.
    for (const auto &c : ColunasDaPrevisao())
        qryPrevisoes.fieldByName(QString::fromUtf8(c.Campo)).setDisplayLabel(QString::fromUtf8(c.Titulo));
    // Only the balance is typed over; no line is added or removed here.
    qryPrevisoes.beforeInsert.chain([this](db::Dataset &) {
        if (!lendo_)
            throw EAbort();
    });
    qryPrevisoes.beforeDelete.chain([](db::Dataset &) { throw EAbort(); });
    qryPrevisoes.beforeEdit.chain([this](db::Dataset &d) {
        saldoAoEntrar_ = d.fieldByName(QStringLiteral("VALOR")).asFloat();
        fluxoAoEntrar_ = d.fieldByName(QStringLiteral("TipoFluxo")).asString();
    });
    qryPrevisoes.afterPost.chain([this](db::Dataset &d) {
        if (!lendo_)
            SaldoDigitado(saldoAoEntrar_, d.fieldByName(QStringLiteral("VALOR")).asFloat(), fluxoAoEntrar_);
    });

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    btnAnterior = new QPushButton(QStringLiteral("<<"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    edtMes = new QLineEdit(this);
    edtMes->setObjectName(QStringLiteral("edtMes"));
    edtMes->setReadOnly(true);
    btnProximo = new QPushButton(QStringLiteral(">>"), this);
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    edtMeses = new QSpinBox(this);
    edtMeses->setObjectName(QStringLiteral("edtMeses"));
    edtMeses->setRange(1, 12);
    edtMeses->setValue(12);
    cbxSoComSaldo = new QCheckBox(QString::fromUtf8("Só mostrar previsões com saldo"), this);
    cbxSoComSaldo->setObjectName(QStringLiteral("cbxSoComSaldo"));
    topo->addWidget(btnAnterior);
    topo->addWidget(edtMes);
    topo->addWidget(btnProximo);
    topo->addWidget(new QLabel(QString::fromUtf8("Mostrar próximos"), this));
    topo->addWidget(edtMeses);
    topo->addWidget(new QLabel(QStringLiteral("meses"), this));
    topo->addWidget(cbxSoComSaldo);
    topo->addStretch();
    raiz->addLayout(topo);

    auto *filtro = new QHBoxLayout;
    edtCategoria = new QLineEdit(this);
    edtCategoria->setObjectName(QStringLiteral("edtCategoria"));
    edtCentroCusto = new QLineEdit(this);
    edtCentroCusto->setObjectName(QStringLiteral("edtCentroCusto"));
    filtro->addWidget(new QLabel(QStringLiteral("Categoria"), this));
    filtro->addWidget(edtCategoria);
    filtro->addWidget(new QLabel(QStringLiteral("Centro de custo"), this));
    filtro->addWidget(edtCentroCusto);
    filtro->addStretch();
    raiz->addLayout(filtro);

    grdPrevisoes = new TGradeEdicao(this);
    grdPrevisoes->setObjectName(QStringLiteral("grdPrevisoes"));
    grdPrevisoes->setDataSource(&dtsPrevisoes);
    QStringList colunas;
    for (const auto &c : ColunasDaPrevisao())
        colunas << QStringLiteral("%1\t12\t%2\t%3").arg(QString::fromUtf8(c.Campo), QString::fromUtf8(c.Titulo),
                                                        c.Editavel ? QString() : QStringLiteral("T"));
    grdPrevisoes->setUseDatasetFields(false);
    grdPrevisoes->setSelected(colunas);
    grdPrevisoes->setTitleButtons(true);
    // the flow's cells, in a layout that shows them: payments red, receipts aqua
    ui::events(grdPrevisoes).onCalcCellColors.set([this](QWidget *, db::Field *campo, bool, QFont &, QColor &, QBrush &fundo) {
        if (!campo || campo->fieldName().compare(u"TipoFluxo", Qt::CaseInsensitive) != 0 || grdPrevisoes->colouringRow() < 0)
            return;
        for (int c = 0; c < grdPrevisoes->model()->columnCount(); ++c)
            if (grdPrevisoes->fieldAtColumn(c) == campo) {
                const QString fluxo = grdPrevisoes->model()->index(grdPrevisoes->colouringRow(), c).data().toString();
                fundo = QBrush(fluxo.startsWith(u'P') ? QColor(Qt::red) : QColor(Qt::cyan));
                return;
            }
    });
    raiz->addWidget(grdPrevisoes, 1);

    auto *saldo = new QHBoxLayout;
    saldo->addWidget(new QLabel(QStringLiteral("Buscar para saldo o valor:"), this));
    lblPrevisto = new QLabel(QStringLiteral("<a href=\"#\">Previsto</a>"), this);
    lblPrevisto->setObjectName(QStringLiteral("lblPrevisto"));
    lblRealizado = new QLabel(QStringLiteral("<a href=\"#\">Realizado</a>"), this);
    lblRealizado->setObjectName(QStringLiteral("lblRealizado"));
    saldo->addWidget(lblPrevisto);
    saldo->addWidget(lblRealizado);
    saldo->addWidget(new QLabel(QStringLiteral("Reajustar saldo em"), this));
    edtReajuste = new QDoubleSpinBox(this);
    edtReajuste->setObjectName(QStringLiteral("edtReajuste"));
    edtReajuste->setRange(-100, 1000);
    edtReajuste->setDecimals(2);
    saldo->addWidget(edtReajuste);
    lblReajustar = new QLabel(QStringLiteral("<a href=\"#\">Reajustar</a>"), this);
    lblReajustar->setObjectName(QStringLiteral("lblReajustar"));
    saldo->addWidget(lblReajustar);
    saldo->addStretch();
    const auto total = [this, saldo](const char *nome, const char *rotulo) {
        saldo->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        saldo->addWidget(e);
        return e;
    };
    edtPagamentos = total("edtPagamentos", "Pagamentos");
    edtRecebimentos = total("edtRecebimentos", "Recebimentos");
    edtSaldo = total("edtSaldo", "Saldo");
    edtPagamentos->setStyleSheet(QStringLiteral("background-color: red;"));
    edtRecebimentos->setStyleSheet(QStringLiteral("background-color: aqua;"));
    raiz->addLayout(saldo);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRealizar = new QPushButton(QStringLiteral("Realizar..."), this);
    btnRealizar->setObjectName(QStringLiteral("btnRealizar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnRealizar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    LerOpcoes();
    for (QLineEdit *filtro : {edtCategoria, edtCentroCusto})
        filtro->installEventFilter(this);
    grdPrevisoes->installEventFilter(this);

    const auto protegido = [this](const char *lugar, std::function<void()> acao) {
        return [this, lugar, acao = std::move(acao)] {
            try {
                acao();
            } catch (const EAbort &) {
            } catch (const std::exception &e) {
                MostrarExcecaoNucleo(this, e, QString::fromLatin1(lugar));
            }
        };
    };
    connect(btnAnterior, &QPushButton::clicked, this, protegido("TSelecionarPrevisao::btnAnteriorClick", [this] { MostrarMes(Mes.addMonths(-1)); }));
    connect(btnProximo, &QPushButton::clicked, this, protegido("TSelecionarPrevisao::btnProximoClick", [this] { MostrarMes(Mes.addMonths(1)); }));
    connect(edtMeses, &QSpinBox::valueChanged, this, protegido("TSelecionarPrevisao::edtMesesChange", [this] { MostrarMes(Mes); }));
    connect(cbxSoComSaldo, &QCheckBox::toggled, this, protegido("TSelecionarPrevisao::cbxSoComSaldoClick", [this] { MostrarMes(Mes); }));
    const auto filtrar = protegido("TSelecionarPrevisao::edtFiltroChange", [this] {
        FiltroCategoria = edtCategoria->text().trimmed();
        FiltroCentroCusto = edtCentroCusto->text().trimmed();
        MostrarMes(Mes);
    });
    connect(edtCategoria, &QLineEdit::textEdited, this, filtrar);
    connect(edtCentroCusto, &QLineEdit::textEdited, this, filtrar);
    connect(lblPrevisto, &QLabel::linkActivated, this, protegido("TSelecionarPrevisao::lblPrevistoClick", [this] { BuscarSaldo(TSaldo::Previsto); }));
    connect(lblRealizado, &QLabel::linkActivated, this, protegido("TSelecionarPrevisao::lblRealizadoClick", [this] { BuscarSaldo(TSaldo::Realizado); }));
    connect(lblReajustar, &QLabel::linkActivated, this, protegido("TSelecionarPrevisao::lblReajustarClick", [this] { BuscarSaldo(TSaldo::Reajustar); }));
    connect(grdPrevisoes, &ui::DatasetGrid::titleClicked, this, [this, protegido](db::Field *f) {
        if (f)
            protegido("TSelecionarPrevisao::grdPrevisoesTitleClick", [this, nome = f->fieldName()] {
                Ordem = nome;
                MostrarMes(Mes);
            })();
    });
    connect(btnRealizar, &QPushButton::clicked, this, [this] {
        // the lines picked are taken before a typed balance is posted, which redraws the list
        escolhidas_ = MarcasEscolhidas();
        grdPrevisoes->FecharEditor();
        if (qryPrevisoes.isEditing())
            qryPrevisoes.post();
        accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelecionarPrevisao::Configurar(const QDate &data, bool selecao, const QString &, const QString &)
{
    // The category and cost centre of the caller are not taken into the filter: the window
    // opens on the whole side, as the operator may link the row to any forecast.
    Selecao = selecao;
    if (selecao) {
        btnFechar->setText(QStringLiteral("Cancelar"));
        btnRealizar->setText(QStringLiteral("OK"));
        grdPrevisoes->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        // the picked rows stay picked while the list's current row moves; a click picks one
        // row and drops the others, shift and control extend
        grdPrevisoes->setMultiSelect(true);
        grdPrevisoes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    const QDate dia = data.isValid() ? data : ModuloDados->ObterDataServidor();
    MostrarMes(dia);
    // a user program that gave no parameters reads what the window was opened with
    if (Solicitante && Solicitante->QuantidadeDeParametros == 0) {
        Solicitante->Parametros[0] = Receber ? QStringLiteral("S") : QStringLiteral("N");
        Solicitante->Parametros[1] = dia;
        Solicitante->Parametros[2] = selecao ? QStringLiteral("S") : QStringLiteral("N");
        Solicitante->QuantidadeDeParametros = 3;
    }
}

void TSelecionarPrevisao::MostrarMes(const QDate &data)
{
    TAmpulheta ampulheta;
    Mes = QDate(data.year(), data.month(), 1);
    Pesquisar(Ordem);
    edtMes->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Mes, QStringLiteral("MMMM/yyyy")));
}

void TSelecionarPrevisao::Pesquisar(const QString &ordem)
{
    TAmpulheta ampulheta;
    escolhidas_.clear();
    lendo_ = true;
    try {
        db::Dataset q(QStringLiteral("qryPrevisoesLidas"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(ComandoDaLista(Receber, cbxSoComSaldo->isChecked(), !FiltroCategoria.isEmpty(), !FiltroCentroCusto.isEmpty()));
        const QTime fimDoDia(23, 59, 59, 999);
        q.paramByName(QStringLiteral("DE")).setValue(QDateTime(Mes.addDays(-1), fimDoDia));
        q.paramByName(QStringLiteral("ATE")).setValue(QDateTime(Mes.addMonths(edtMeses->value()).addDays(-1), fimDoDia));
        if (!FiltroCategoria.isEmpty())
            q.paramByName(QStringLiteral("CONTAEV")).setValue(FiltroCategoria);
        if (!FiltroCentroCusto.isEmpty())
            q.paramByName(QStringLiteral("CONTACC")).setValue(FiltroCentroCusto);
        q.open();
        qryPrevisoes.close();
        qryPrevisoes.setSort(QString());
        qryPrevisoes.open();
        for (; !q.eof(); q.next()) {
            qryPrevisoes.append();
            for (int i = 0; i < q.fieldCount(); ++i)
                if (db::Field *f = qryPrevisoes.findField(q.field(i).fieldName()))
                    f->setValue(q.field(i).value());
            const QString documento = (q.fieldByName(QStringLiteral("CODDOC")).asString().trimmed() + u' '
                                       + q.fieldByName(QStringLiteral("NUMDOC")).asString().trimmed()).trimmed();
            qryPrevisoes.fieldByName(QStringLiteral("Documento")).setValue(documento);
            qryPrevisoes.fieldByName(QString::fromUtf8("Histórico completo")).setValue(q.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed());
            qryPrevisoes.post();
        }
        qryPrevisoes.setSort(OrdemDaLista(ordem));
        Ordem = ordem;
        // the order column's title in money green, the others on the info background
        grdPrevisoes->datasetModel()->setHighlightedTitle(Ordem, ui::orderTitleColour());
        grdPrevisoes->datasetModel()->setOtherTitlesColor(ui::infoTitleColour());
    } catch (const std::exception &e) {
        lendo_ = false;
        if (qryPrevisoes.isEditing())
            qryPrevisoes.cancel();
        Ordem = QStringLiteral("TipoFluxo");
        MostrarExcecaoNucleo(this, e, QStringLiteral("TSelecionarPrevisao::Pesquisar"));
    }
    lendo_ = false;
    if (qryPrevisoes.isActive())
        qryPrevisoes.first();
    SaldoEditado = false;
    TotalizarPgtoRcto();
    AtualizarBotao();
}

void TSelecionarPrevisao::TotalizarPgtoRcto()
{
    TotalPagamentos = TotalRecebimentos = 0;
    if (qryPrevisoes.isActive()) {
        const db::Bookmark atual = qryPrevisoes.bookmark();
        for (qryPrevisoes.first(); !qryPrevisoes.eof(); qryPrevisoes.next())
            (qryPrevisoes.fieldByName(QStringLiteral("TipoFluxo")).asString().startsWith(u'P') ? TotalPagamentos : TotalRecebimentos) +=
                qryPrevisoes.fieldByName(QStringLiteral("VALOR")).asFloat();
        try {
            qryPrevisoes.gotoBookmark(atual);
        } catch (const std::exception &) {
        }
    }
    MostrarTotais();
}

void TSelecionarPrevisao::MostrarTotais()
{
    edtPagamentos->setText(Dinheiro(TotalPagamentos));
    edtRecebimentos->setText(Dinheiro(TotalRecebimentos));
    const double diferenca = TotalRecebimentos - TotalPagamentos;
    edtSaldo->setText(Dinheiro(diferenca));
    edtSaldo->setStyleSheet(diferenca > Tolerancia    ? QStringLiteral("background-color: aqua;")
                            : diferenca < -Tolerancia ? QStringLiteral("background-color: red;")
                                                      : QString());
}

bool TSelecionarPrevisao::PodeAbandonar()
{
    if (!SaldoEditado)
        return true;
    return MensagemPergunta(QString::fromUtf8("Saldo foi editado, abandonar as alterações ?"), 4 | 0x100) == 6;
}

void TSelecionarPrevisao::BuscarSaldo(TSaldo origem)
{
    if (!PodeAbandonar() || !qryPrevisoes.isActive())
        return;
    TAmpulheta ampulheta;
    lendo_ = true;
    TotalPagamentos = TotalRecebimentos = 0;
    const double fator = 1 + edtReajuste->value() / 100;
    try {
        for (qryPrevisoes.first(); !qryPrevisoes.eof(); qryPrevisoes.next()) {
            double valor = qryPrevisoes.fieldByName(QStringLiteral("VALOR")).asFloat();
            if (origem == TSaldo::Previsto)
                valor = qryPrevisoes.fieldByName(QStringLiteral("VALPREV")).asFloat();
            else if (origem == TSaldo::Realizado)
                valor = qryPrevisoes.fieldByName(QStringLiteral("Realizado")).asFloat();
            else
                valor = std::round(valor * fator * 100) / 100;
            qryPrevisoes.edit();
            qryPrevisoes.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            qryPrevisoes.post();
            (qryPrevisoes.fieldByName(QStringLiteral("TipoFluxo")).asString().startsWith(u'P') ? TotalPagamentos : TotalRecebimentos) += valor;
        }
    } catch (...) {
        lendo_ = false;
        throw;
    }
    lendo_ = false;
    qryPrevisoes.first();
    SaldoEditado = false;
    MostrarTotais();
}

void TSelecionarPrevisao::SaldoDigitado(double anterior, double novo, const QString &tipoFluxo)
{
    const double diferenca = novo - anterior;
    if (std::abs(diferenca) <= Tolerancia)
        return;
    (tipoFluxo.startsWith(u'P') ? TotalPagamentos : TotalRecebimentos) += diferenca;
    SaldoEditado = true;
    MostrarTotais();
}

std::vector<int> TSelecionarPrevisao::LinhasEscolhidas() const
{
    std::vector<int> linhas;
    if (!qryPrevisoes.isActive() || qryPrevisoes.isEmpty() || Selecao)
        return linhas;
    // the editing grid picks cells: a line is picked by any of its cells
    for (const QModelIndex &i : grdPrevisoes->selectionModel()->selectedIndexes())
        linhas.push_back(i.row());
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

std::vector<TPrevisaoEscolhida> TSelecionarPrevisao::PrevisoesEscolhidas()
{
    std::vector<TPrevisaoEscolhida> escolhidas;
    if (!qryPrevisoes.isActive() || qryPrevisoes.isEmpty())
        return escolhidas;
    const auto daLinha = [this] {
        return TPrevisaoEscolhida{qryPrevisoes.fieldByName(QStringLiteral("NUMINT")).asInteger(),
                                  qryPrevisoes.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(),
                                  qryPrevisoes.fieldByName(QStringLiteral("VALOR")).asFloat()};
    };
    if (Selecao) {
        escolhidas.push_back(daLinha());
        return escolhidas;
    }
    const std::vector<db::Bookmark> marcas = escolhidas_.empty() ? MarcasEscolhidas() : escolhidas_;
    escolhidas_.clear();
    if (marcas.empty())
        return escolhidas;
    for (db::Bookmark m : marcas) {
        qryPrevisoes.gotoBookmark(m);
        escolhidas.push_back(daLinha());
    }
    // left on the first one chosen, which gives the document's header
    qryPrevisoes.gotoBookmark(marcas.front());
    return escolhidas;
}

std::vector<db::Bookmark> TSelecionarPrevisao::MarcasEscolhidas()
{
    std::vector<db::Bookmark> marcas;
    const std::vector<int> linhas = LinhasEscolhidas();
    if (linhas.empty())
        return marcas;
    const db::Bookmark atual = qryPrevisoes.bookmark();
    int linha = 0;
    for (qryPrevisoes.first(); !qryPrevisoes.eof(); qryPrevisoes.next(), ++linha)
        if (std::binary_search(linhas.begin(), linhas.end(), linha))
            marcas.push_back(qryPrevisoes.bookmark());
    qryPrevisoes.gotoBookmark(atual);
    return marcas;
}

void TSelecionarPrevisao::AtualizarBotao()
{
    btnRealizar->setEnabled(qryPrevisoes.isActive() && !qryPrevisoes.isEmpty());
}

void TSelecionarPrevisao::done(int resultado)
{
    if (resultado != QDialog::Accepted && !PodeAbandonar())
        return;
    GravarOpcoes();
    QDialog::done(resultado);
}

namespace {
const QString kOpcoesDaSelecao = QStringLiteral("SelecionarPrevisao");
}

void TSelecionarPrevisao::LerOpcoes()
{
    TRegistro r;
    r.Abrir(kOpcoesDaSelecao);
    // nothing stored yet: the defaults stay
    if (r.LerTexto(QStringLiteral("Gravado")) != u"S")
        return;
    if (const QString ordem = r.LerTexto(QStringLiteral("Ordem")); !ordem.isEmpty())
        Ordem = ordem;
    cbxSoComSaldo->setChecked(r.LerBooleano(QStringLiteral("SoComSaldo")));
    edtMeses->setValue(qBound(1, r.LerInteiro(QStringLiteral("Meses")), 12));
}

void TSelecionarPrevisao::GravarOpcoes()
{
    TRegistro r;
    r.Abrir(kOpcoesDaSelecao);
    r.GravarTexto(QStringLiteral("Ordem"), Ordem);
    r.GravarBooleano(QStringLiteral("SoComSaldo"), cbxSoComSaldo->isChecked());
    r.GravarInteiro(QStringLiteral("Meses"), edtMeses->value());
    r.GravarTexto(QStringLiteral("Gravado"), QStringLiteral("S"));
}

void TSelecionarPrevisao::LocalizarFiltro(QLineEdit *filtro)
{
    const bool categoria = filtro == edtCategoria;
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = categoria ? QString::fromUtf8("select EVENTO.CONTAEV AS Categoria,EVENTO.DESCEVENTO as Descrição from Evento")
                               : QString::fromUtf8("select LCBA9.CONTACC AS CentroDeCusto,LCBA9.A09_Descst as Descrição from LCBA9");
    grade.CamposSomenteLeitura = QStringLiteral("*");
    if (!grade.Selecionar(categoria ? QStringLiteral("Evento") : QStringLiteral("LCBA9"), filtro, windowTitle() + QStringLiteral(": Localizar"),
                          categoria ? QStringLiteral("Categoria") : QStringLiteral("CentroDeCusto")))
        return;
    FiltroCategoria = edtCategoria->text().trimmed();
    FiltroCentroCusto = edtCentroCusto->text().trimmed();
    MostrarMes(Mes);
    focusNextChild();
}

bool TSelecionarPrevisao::ProcurarPelaLetra(const QString &letra)
{
    if (letra.isEmpty() || !qryPrevisoes.isActive() || qryPrevisoes.isEmpty() || qryPrevisoes.isEditing())
        return false;
    const db::Field *campo = qryPrevisoes.findField(Ordem);
    if (!campo)
        campo = &qryPrevisoes.fieldByName(QStringLiteral("TipoFluxo"));
    const QString procurada = letra.left(1).toUpper();
    const int total = qryPrevisoes.recordCount(), atual = qryPrevisoes.recNo();
    // forward from the next line, wrapping to the top once
    for (int i = 1; i <= total; ++i) {
        const int linha = (atual - 1 + i) % total + 1;
        qryPrevisoes.setRecNo(linha);
        if (campo->asString().trimmed().toUpper().startsWith(procurada))
            return true;
    }
    qryPrevisoes.setRecNo(atual);
    return false;
}

bool TSelecionarPrevisao::eventFilter(QObject *objeto, QEvent *evento)
{
    // a letter typed in the list outside the balance finds the next line whose order column begins with it
    if (objeto == grdPrevisoes && evento->type() == QEvent::KeyPress && !qryPrevisoes.isEditing()) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        const db::Field *coluna = grdPrevisoes->fieldAtColumn(grdPrevisoes->currentIndex().column());
        const bool noSaldo = coluna && coluna->fieldName().compare(u"VALOR", Qt::CaseInsensitive) == 0;
        if (!noSaldo && !texto.isEmpty() && texto.at(0).isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            try {
                ProcurarPelaLetra(texto);
            } catch (const std::exception &e) {
                MostrarExcecaoNucleo(this, e, QStringLiteral("TSelecionarPrevisao::grdPrevisoesKeyPress"));
            }
            return true;
        }
    }
    auto *filtro = qobject_cast<QLineEdit *>(objeto);
    if (evento->type() == QEvent::KeyPress && filtro && (filtro == edtCategoria || filtro == edtCentroCusto)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1 || tecla == Qt::Key_F2) {
            try {
                LocalizarFiltro(filtro);
            } catch (const EAbort &) {
            } catch (const std::exception &e) {
                MostrarExcecaoNucleo(this, e, QStringLiteral("TSelecionarPrevisao::edtFiltroKeyDown"));
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TSelecionarPrevisao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        try {
            MostrarMes(Mes);
        } catch (const std::exception &erro) {
            MostrarExcecaoNucleo(this, erro, QStringLiteral("TSelecionarPrevisao::FormKeyDown"));
        }
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
