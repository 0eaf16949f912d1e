#include "Sf/fluxo/CentroDeCustoXCategoriaAgrupavel.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Sf/fluxo/EdicaoModeloFluxo.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace sf {

namespace {

const char *const kOrigens[] = {"Contas a pagar", "Contas a receber", "Pedidos de compra", "Pedidos de venda"};

QString Valor(double v)
{
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}


} // namespace

TCentrosDoFluxoLidos LerCentrosDoFluxo(db::Connection &empresa, const TFluxoAgrupavel &fluxo, const QStringList &centros)
{
    TCentrosDoFluxoLidos r;
    r.Linhas = fluxo.Linhas();
    std::map<int, int> coluna;
    for (int i = 0; i < int(r.Linhas.size()); ++i)
        coluna[r.Linhas[i].Id] = i;
    std::map<QString, size_t> linha;
    if (centros.isEmpty())
        return r;
    QStringList marcas;
    QVariantMap valores;
    for (int i = 0; i < centros.size(); ++i) {
        marcas << QStringLiteral(":CC%1").arg(i);
        valores.insert(QStringLiteral("CC%1").arg(i), centros[i]);
    }
    {
        db::Dataset q(QStringLiteral("qryCabecalho"));
        q.setConnection(&empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select contacc, a09_descst from LCBA9 where contacc in (%1) order by contacc").arg(marcas.join(u',')));
        for (db::Param &p : q.params())
            p.setValue(valores.value(p.name()));
        q.open();
        for (; !q.eof(); q.next()) {
            const QString codigo = q.field(0).asString().trimmed();
            linha[codigo] = r.Centros.size();
            r.Centros.push_back({codigo, q.field(1).asString().trimmed(), QVector<TCelulaDoFluxo>(int(r.Linhas.size()))});
        }
    }
    // a value counts only under its own code: no roll-up into a parent centre
    db::Dataset q(QStringLiteral("qryValores"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ID, Contacc, sum(Valor) as Valor, sum([Valor Previsto]) as Previsto from %1 where Contacc in (%2) "
                            "group by ID, Contacc")
                 .arg(fluxo.Tabela(QStringLiteral("Fluxo")), marcas.join(u',')));
    for (db::Param &p : q.params())
        p.setValue(valores.value(p.name()));
    q.open();
    for (; !q.eof(); q.next()) {
        const auto c = coluna.find(q.field(0).asInteger());
        const auto l = linha.find(q.field(1).asString().trimmed());
        if (c == coluna.end() || l == linha.end())
            continue;
        r.Centros[l->second].Celulas[c->second] = {q.field(3).asFloat(), q.field(2).asFloat()};
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

TCentroDeCustoXCategoriaAgrupavelVisualizacao::TCentroDeCustoXCategoriaAgrupavelVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("CentroDeCustoXCategoriaAgrupavelVisualizacao"));
    setWindowTitle(QString::fromUtf8("Centro de Custo X Categoria Agrupável - Visualização"));
    for (db::Dataset *d : {&Centros, &Parametros})
        d->setLocal(true);
}

TCentroDeCustoXCategoriaAgrupavelVisualizacao::~TCentroDeCustoXCategoriaAgrupavelVisualizacao()
{
    // the cells read the run's table: closed before the run drops it
    Valores.setMasterSource(nullptr);
    Valores.close();
    Titulos.close();
    Fluxo.reset();
}

void TCentroDeCustoXCategoriaAgrupavelVisualizacao::MontarRelatorio(const TCentrosDoFluxoLidos &lido)
{
    const int n = int(lido.Linhas.size());
    for (db::Dataset *d : {&Centros, &Parametros}) {
        d->close();
        while (d->fieldCount() > 0)
            d->removeField(d->field(0));
    }
    Centros.addField(QStringLiteral("Contacc"), db::FieldType::String, 20);
    Centros.addField(QStringLiteral("a09_descst"), db::FieldType::String, 120);
    for (int i = 1; i <= n + 1; ++i) {
        const QString sufixo = i > n ? QStringLiteral("Total") : QString::number(i);
        for (const char *campo : {"Realizado", "Previsto"})
            Centros.addField(QString::fromLatin1(campo) + sufixo, db::FieldType::String, 30);
    }
    Centros.addField(QStringLiteral("Saldo"), db::FieldType::String, 30);
    Parametros.addField(QStringLiteral("SaldoIni"), db::FieldType::Float);

    Centros.open();
    double saldo = SaldoInicial;
    for (const TCentroDoFluxoAgrupavel &c : lido.Centros) {
        Centros.append();
        Centros.fieldByName(QStringLiteral("Contacc")).setValue(c.Contacc);
        Centros.fieldByName(QStringLiteral("a09_descst")).setValue(c.Descricao);
        TCelulaDoFluxo total;
        for (int i = 0; i < n; ++i) {
            const TCelulaDoFluxo x = c.Celulas.value(i);
            Centros.fieldByName(QStringLiteral("Realizado%1").arg(i + 1)).setValue(Valor(x.Realizado));
            Centros.fieldByName(QStringLiteral("Previsto%1").arg(i + 1)).setValue(Valor(x.Previsto));
            total.Realizado += x.Realizado;
            total.Previsto += x.Previsto;
        }
        Centros.fieldByName(QStringLiteral("RealizadoTotal")).setValue(Valor(total.Realizado));
        Centros.fieldByName(QStringLiteral("PrevistoTotal")).setValue(Valor(total.Previsto));
        // the balance runs on what was realised; forecasts and orders stand beside it
        saldo += total.Realizado;
        Centros.fieldByName(QStringLiteral("Saldo")).setValue(Valor(saldo));
        Centros.post();
    }
    Centros.first();
    Parametros.open();
    Parametros.append();
    Parametros.fieldByName(QStringLiteral("SaldoIni")).setValue(SaldoInicial);
    Parametros.post();
    Parametros.first();

    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Centros);
    Relatorio.addDataset(QStringLiteral("Centros"), Centros);
    Relatorio.addDataset(QStringLiteral("frpParametros"), Parametros);
    if (Fluxo && ModuloDados) {
        for (db::Dataset *d : {&Titulos, &Valores}) {
            d->close();
            d->setConnection(&ModuloDados->Empresa);
            d->setLockType(db::LockType::ReadOnly);
        }
        Titulos.setSql(QString::fromUtf8("select * from ModeloFluxoItens where [Número] = :Modelo order by Ordem, ID"));
        Titulos.paramByName(QStringLiteral("Modelo")).setValue(Modelo);
        // the cells in the columns' order: the lines' Ordem, ties as the titles have them
        Valores.setSql(QStringLiteral("select f.Contacc, f.ID as Id, sum(f.Valor) as Valor from %1 f "
                                      "join ModeloFluxoItens i on i.ID = f.ID where f.Contacc = :Contacc "
                                      "group by f.Contacc, f.ID, i.Ordem order by i.Ordem, f.ID")
                           .arg(Fluxo->Tabela(QStringLiteral("Fluxo"))));
        Valores.setMasterSource(&dtsCentros);
        Relatorio.addDataset(QStringLiteral("frpTitulos"), Titulos);
        Relatorio.addDataset(QStringLiteral("frpValores"), Valores);
    }
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const double largura = p.printableWidth();
    const double lTitulo = 130, inicioCelulas = lTitulo + 2;
    // each line and the total take two cells, the balance one
    const double sub = std::max(40.0, (largura - inicioCelulas) / double(2 * (n + 1) + 1));
    const auto x = [&](int coluna, int parte) { return inicioCelulas + (2 * coluna + parte) * sub; };
    const auto memo = [](report::Band &b, const QString &nome, double esquerda, double top, double l, const QString &texto, bool direita) {
        report::Memo &m = b.addMemo(nome, QRectF(esquerda, top, l - 2, 12), texto);
        if (direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return &m;
    };
    const auto nomeDaColuna = [&](int c) { return c < n ? QString::number(c + 1) : QStringLiteral("Total"); };
    const char *const partes[] = {"Realizado", "Previsto"};
    const double xSaldo = x(n + 1, 0);

    const bool semCentros = lido.Centros.empty();
    report::Band &cab = p.addBand(semCentros ? report::BandType::MasterData : report::BandType::GroupHeader, QStringLiteral("bndCabecalho"),
                                  QRectF(0, 40, largura, 28));
    if (semCentros)
        cab.setDataset(QStringLiteral("frpParametros"));
    else
        cab.setRepeatOnEveryPage(true);
    for (int c = 0; c <= n; ++c) {
        report::Memo *t = memo(cab, QStringLiteral("mhdColuna") + nomeDaColuna(c), x(c, 0), 0, 2 * sub,
                               c < n ? lido.Linhas[c].Titulo : QStringLiteral("Total"), false);
        t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        for (int k = 0; k < 2; ++k)
            memo(cab, QStringLiteral("mhd%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), 14, sub,
                 QString::fromLatin1(partes[k]), true);
    }
    memo(cab, QStringLiteral("mhdSaldo"), xSaldo, 0, sub, QStringLiteral("Saldo"), true);
    memo(cab, QStringLiteral("mhdSaldoInicial"), xSaldo, 14, sub, QStringLiteral("Incial: ") + Valor(SaldoInicial), true);

    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndCentros"), QRectF(0, 72, largura, 13));
    det.setDataset(QStringLiteral("Centros"));
    memo(det, QStringLiteral("mdtDescricao"), 0, 0, lTitulo, QStringLiteral("[Centros.\"a09_descst\"]"), false);
    for (int c = 0; c <= n; ++c)
        for (int k = 0; k < 2; ++k)
            memo(det, QStringLiteral("mdt%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), 0, sub,
                 QStringLiteral("[Centros.\"%1%2\"]").arg(QLatin1String(partes[k]), nomeDaColuna(c)), true);
    memo(det, QStringLiteral("mdtSaldo"), xSaldo, 0, sub, QStringLiteral("[Centros.\"Saldo\"]"), true);
}

// ---------------------------------------------------------------------------------------------

TCentroDeCustoXCategoriaAgrupavel::TCentroDeCustoXCategoriaAgrupavel(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFluxoAgrupavel(dono, std::move(solicitante), QStringLiteral("CentroDeCustoXCategoriaAgrupavel"),
                               QString::fromUtf8("Centro de custo X Categoria Agrupável"))
{
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoCentroDeCusto"));
    auto *grade = new QGridLayout(painel);
    grade->setVerticalSpacing(4);
    grade->setContentsMargins(4, 4, 4, 4);

    QGridLayout *lmod = nullptr;
    grade->addWidget(CaixaDoModelo(painel, lmod), 0, 0, 1, 3);
    grade->addWidget(GrupoDoPeriodo(painel), 1, 0);
    grbSituacao = GrupoDaSituacao(painel, Qt::Horizontal, Memoria, ckbQuitados, ckbPendentes);
    grade->addWidget(grbSituacao, 1, 1);

    QVBoxLayout *lo = nullptr;
    QWidget *caixaOrigem = CaixaDasOrigens(painel, kOrigens, 4, lo);
    clbOrigem->setViewMode(QListView::ListMode);
    clbOrigem->setFlow(QListView::TopToBottom);
    CriarAjustesDosDocumentos(caixaOrigem, caixaOrigem);
    for (QWidget *w : {chkSaldoPedido, chkCompetencia, chkValorOriginal})
        lo->addWidget(w);
    grade->addWidget(caixaOrigem, 2, 0);

    QGridLayout *lsal = nullptr;
    grade->addWidget(GrupoDoSaldoInicial(painel, lsal), 2, 1);
    edtSaldoInicial->setText(QStringLiteral("0.00"));

    auto *grbCCusto = new QGroupBox(QStringLiteral("Centros de Custos a reportar"), painel);
    grbCCusto->setObjectName(QStringLiteral("grbCCusto"));
    auto *lcc = new QVBoxLayout(grbCCusto);
    clbCCusto = new QListWidget(grbCCusto);
    clbCCusto->setObjectName(QStringLiteral("clbCCusto"));
    clbCCusto->setAccessibleName(QStringLiteral("Centros de Custos a reportar"));
    clbCCusto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    clbCCusto->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MenuDeMarcar(clbCCusto);
    lcc->addWidget(clbCCusto);
    grade->addWidget(grbCCusto, 1, 2, 2, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // the rows follow the cost centres' codes: no order to choose
    clbCampos->hide();
    lblOrdem->hide();

    if (ModuloDados) {
        // the filter's fields, opened for their list only
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select LCBA9.Contacc, CODDOC, SERDOC, DATAEMI, CADASTRO.NUMCAD, HISTORICO, LOCAL, OPERACAO, Tipo "
                                     "from DOCPAG join CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR "
                                     "join DOCPAGCC on DOCPAGCC.NUMDOC = DOCPAG.NUMINT join LCBA9 on LCBA9.CONTACC = DOCPAGCC.CONTACC "
                                     "WHERE NUMINT=-1"));
        Campos.open();
    }
    LigarControles();
    connect(clbCCusto, &QListWidget::itemChanged, this, [this] { AtualizarControles(); });
    Inicializar();
    RestaurarMemorias();
    PrepararOpcoes();
    AtualizarControles();
    edtDataIni->setFocus();
}

TCentroDeCustoXCategoriaAgrupavel::~TCentroDeCustoXCategoriaAgrupavel() = default;

void TCentroDeCustoXCategoriaAgrupavel::PrepararOpcoes()
{
    TRelatorioFrp::PrepararOpcoes();
    if (!ModuloDados || !clbCCusto)
        return;
    const QSignalBlocker b(clbCCusto);
    db::Dataset cc(QStringLiteral("qryCCusto"));
    cc.setConnection(&ModuloDados->Empresa);
    cc.setLockType(db::LockType::ReadOnly);
    cc.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC"));
    cc.open();
    ListarCentrosDeCusto(cc, ModuloDados->Empresa, clbCCusto, codigos_);
    clbContas->clear();
    db::Dataset contas(QStringLiteral("qryContas"));
    contas.setConnection(&ModuloDados->Empresa);
    contas.setLockType(db::LockType::ReadOnly);
    contas.setSql(QStringLiteral("select CODCONTA, NOMEBANCO from CONTA where (INATIVA is null or INATIVA='N') order by NOMEBANCO"));
    contas.open();
    for (; !contas.eof(); contas.next()) {
        auto *item = new QListWidgetItem(contas.field(0).asString().trimmed() + u' ' + contas.field(1).asString().trimmed(), clbContas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList TCentroDeCustoXCategoriaAgrupavel::CentrosMarcados() const { return CodigosMarcados(clbCCusto, codigos_); }

QString TCentroDeCustoXCategoriaAgrupavel::MontarListaDeCentrosDeCusto() const
{
    QStringList s;
    for (const QString &c : CentrosMarcados())
        s << u'\'' + QString(c).replace(u'\'', QStringLiteral("''")) + u'\'';
    return s.join(u',');
}

void TCentroDeCustoXCategoriaAgrupavel::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    if (!clbOrigem || !clbCCusto)
        return;
    const bool pagar = Origem(0), receber = Origem(1), pedidos = Origem(2) || Origem(3);
    AtualizarControlesDoFluxo(pagar, receber, pedidos,
                              (pagar || receber || pedidos) && (ckbQuitados->isChecked() || ckbPendentes->isChecked() || pedidos)
                                  && !CentrosMarcados().isEmpty());
}

QString TCentroDeCustoXCategoriaAgrupavel::DescricaoDasOpcoes()
{
    QStringList linhas = LinhasDaDescricao();
    linhas << QStringLiteral("Valores em real") << QStringLiteral("Discriminado por centro de custo");
    return linhas.join(u'\n');
}

OpcoesDoFluxoAgrupavel TCentroDeCustoXCategoriaAgrupavel::Opcoes()
{
    OpcoesDoFluxoAgrupavel o = OpcoesComuns();
    o.Agrupamento = AgrupamentoDoFluxo::CentroDeCusto;
    // forecasts are pending documents of their side, counted apart from what was realised
    o.PrevisoesDePagamentos = o.ContasAPagar && o.Pendentes;
    o.PrevisoesDeRecebimentos = o.ContasAReceber && o.Pendentes;
    Filtrar(o);
    return o;
}

TVisualizacaoDeRelatorio *TCentroDeCustoXCategoriaAgrupavel::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    if (!ModuloDados)
        return nullptr;
    const int modelo = NumeroDoModelo();
    const OpcoesDoFluxoAgrupavel o = Opcoes();
    const double saldo = CalcularSaldoInicial();
    auto fluxo = std::make_unique<TFluxoAgrupavel>(&ModuloDados->Empresa);
    fluxo->Montar(o, modelo);
    const TCentrosDoFluxoLidos lido = LerCentrosDoFluxo(ModuloDados->Empresa, *fluxo, CentrosMarcados());
    auto *v = new TCentroDeCustoXCategoriaAgrupavelVisualizacao(ui::mainWindow());
    v->SaldoInicial = saldo;
    v->Modelo = modelo;
    v->Fluxo = std::move(fluxo);
    v->MontarRelatorio(lido);
    return v;
}

void TCentroDeCustoXCategoriaAgrupavel::AbrirDataSets()
{
    auto *tela = qobject_cast<TCentroDeCustoXCategoriaAgrupavelVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    for (db::Dataset *d : {&tela->Centros, &tela->Parametros, &tela->Titulos, &tela->Valores}) {
        if (d != &tela->Centros && d != &tela->Parametros && d->sql().isEmpty())
            continue;
        if (!d->isActive())
            d->open();
        d->first();
    }
}

void AbrirCentroDeCustoXCategoriaAgrupavel(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TCentroDeCustoXCategoriaAgrupavel(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
