#include "PD/ressuprimento/RelRessuprimento.h"
#include "PD/LinhasDoRelatorio.h"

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

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDoRessuprimento(TVarianteDoRessuprimento v)
{
    return v == TVarianteDoRessuprimento::PorFilial ? QStringLiteral("Ponto de ressuprimento por filial") : QStringLiteral("Ponto de ressuprimento");
}

const char *const kCamposDoEstoqueMinimo =
    "select s.LOCAL as Local, s.NUMREF as Produto, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante, r.TipRef as Grupo,\n"
    "  r.Unidade as Unidade, s.ESTINST as Estoque, e.Estmin as [Estoque mínimo], s.ESTINST as Defasagem\n"
    "  from ESTOQUE s cross join Estloc e cross join REF r where 1 = 0";

// the product-group mask of the company, with which the group prints
QString mascaraDoGrupo()
{
    if (!ModuloDados)
        return {};
    try {
        const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("select max(MascGrupo) from PEMPRESA"), {}, 0);
        return r.rows.empty() ? QString() : r.rows.front().value(0).toString().trimmed();
    } catch (const db::Error &) {
        return {};
    }
}

const char *const kCamposDoRessuprimentoPorLocal =
    "select e.NUMREF as NUMREF, e.LOCAL as LOCAL, r.Ident as IDENT, r.Codref as CODREF, r.Fornecedor as FORNECEDOR, r.Unidade as UNIDADE\n"
    "  from Estloc e cross join REF r where 1 = 0";
const char *const kCamposDoRessuprimentoPorFilial =
    "select l.FILIAL as FILIAL, e.LOCAL as LOCAL, e.NUMREF as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF from Estloc e cross join REF r\n"
    "  cross join LOCAL l where 1 = 0";

void MontarLayoutDoRessuprimento(report::Report &r, const QString &titulo)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    constexpr double largura = 990;
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 30));
    report::Memo &t = cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), titulo);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(11);
    negrito.setBold(true);
    t.setFont(negrito);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, 16));
    dados.setDataset(QStringLiteral("Linhas"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 16), QStringLiteral("[Linhas.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

}

TPontoDeRessuprimentoVisualizacao::TPontoDeRessuprimentoVisualizacao(QWidget *dono, TVarianteDoRessuprimento variante,
                                                                     const TOpcoesDoRessuprimento &opcoes)
    : TVisualizacaoDeRelatorio(dono), variante_(variante), opcoes_(opcoes)
{
    setObjectName(variante == TVarianteDoRessuprimento::PorFilial ? QStringLiteral("PontoDeRessuprimentoPorFilialVisualizacao")
                                                                  : QStringLiteral("PontoDeRessuprimentoVisualizacao"));
    setWindowTitle(tituloDoRessuprimento(variante) + QStringLiteral(" - Visualização"));
    if (ModuloDados)
        Ressuprimento.setConnection(&ModuloDados->Empresa);
    Ressuprimento.setLockType(db::LockType::ReadOnly);
    Ressuprimento.setSql(ConsultaDoRessuprimento(variante, opcoes, {}));
    Consultas << &Ressuprimento;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Ressuprimento);
    MontarLayoutDoRessuprimento(Relatorio, tituloDoRessuprimento(variante));
}

const std::vector<TLinhaDoRessuprimento> &TPontoDeRessuprimentoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerRessuprimento(ModuloDados->Empresa, variante_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

bool TPontoDeRessuprimentoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), TextoDoRessuprimento(variante_, Linhas())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TPontoDeRessuprimento::TPontoDeRessuprimento(QWidget *dono, TVarianteDoRessuprimento variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    const bool filial = variante == TVarianteDoRessuprimento::PorFilial;
    setObjectName(filial ? QStringLiteral("PontoDeRessuprimentoPorFilial") : QStringLiteral("PontoDeRessuprimento"));
    setWindowTitle(tituloDoRessuprimento(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(filial ? kCamposDoRessuprimentoPorFilial : kCamposDoRessuprimentoPorLocal));
    Campos.open();
    if (filial) {
        auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
        auto *caixa = new QGroupBox(pgnOpcoes);
        caixa->setObjectName(QStringLiteral("grpOpcoesDoRessuprimento"));
        auto *l = new QGridLayout(caixa);
        if (grade)
            grade->addWidget(caixa, 4, 0);
        const auto marca = [&](const char *nome, const char *texto) {
            auto *c = new QCheckBox(QString::fromUtf8(texto), caixa);
            c->setObjectName(QString::fromLatin1(nome));
            return c;
        };
        cbxSoAtingidos = marca("cbxSoAtingidos", "Mostrar apenas os produtos que atingiram o ponto de ressuprimento");
        cbxSemLimites = marca("cbxSemLimites", "Mostrar itens mesmo sem estoque mínimo ou ressuprimento");
        cbxOrdemAlfabetica = marca("cbxOrdemAlfabetica", "Ordem Alfabética");
        edtDataini = modelos::CampoDeData(caixa, QStringLiteral("edtDataini"), 1950);
        edtDatafim = modelos::CampoDeData(caixa, QStringLiteral("edtDatafim"), 1950);
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
        edtDatafim->setDate(hoje);
        auto *periodo = new QGroupBox(QStringLiteral("Período de Consumo"), caixa);
        periodo->setObjectName(QStringLiteral("grpPeriodoDeConsumo"));
        auto *lp = new QGridLayout(periodo);
        auto *de = new QLabel(QStringLiteral("De:"), periodo);
        de->setBuddy(edtDataini);
        auto *ate = new QLabel(QString::fromUtf8("até:"), periodo);
        ate->setBuddy(edtDatafim);
        lp->addWidget(de, 0, 0);
        lp->addWidget(edtDataini, 0, 1);
        lp->addWidget(ate, 0, 2);
        lp->addWidget(edtDatafim, 0, 3);
        l->addWidget(cbxSoAtingidos, 0, 0);
        l->addWidget(periodo, 1, 0);
        l->addWidget(cbxOrdemAlfabetica, 2, 0);
        l->addWidget(cbxSemLimites, 3, 0);
        // the two "Mostrar" boxes exclude each other
        connect(cbxSoAtingidos, &QCheckBox::toggled, this, [this](bool v) {
            if (v)
                cbxSemLimites->setChecked(false);
        });
        connect(cbxSemLimites, &QCheckBox::toggled, this, [this](bool v) {
            if (v)
                cbxSoAtingidos->setChecked(false);
        });
        for (QCheckBox *c : {cbxSoAtingidos, cbxOrdemAlfabetica})
            MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini});
        lblOrdem->hide();
        clbCampos->hide();
    }
    Inicializar();
    const QStringList nomes = filial ? QStringList{QStringLiteral("t.FILIAL"), QStringLiteral("t.LOCAL"), QStringLiteral("t.NUMREF"),
                                                   QStringLiteral("t.IDENT"), QStringLiteral("t.TIPREF")}
                                     : QStringList{QStringLiteral("t.NUMREF"), QStringLiteral("t.LOCAL"), QStringLiteral("t.IDENT"),
                                                   QStringLiteral("t.CODREF"), QStringLiteral("t.FORNECEDOR"), QStringLiteral("t.UNIDADE")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
}

TOpcoesDoRessuprimento TPontoDeRessuprimento::Opcoes() const
{
    TOpcoesDoRessuprimento o;
    o.Agora = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    if (edtDataini) {
        o.Inicio = edtDataini->date();
        o.Fim = edtDatafim->date();
        o.SoAtingidos = cbxSoAtingidos->isChecked();
        o.OrdemAlfabetica = cbxOrdemAlfabetica->isChecked();
        o.SemLimites = cbxSemLimites->isChecked();
    }
    return o;
}

void TPontoDeRessuprimento::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TPontoDeRessuprimento::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TPontoDeRessuprimento::CriarTelaDeVisualizacao()
{
    if (edtDataini)
        ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TPontoDeRessuprimentoVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TPontoDeRessuprimento::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TPontoDeRessuprimentoVisualizacao *>(ObterTelaDeVisualizacao());
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoRessuprimento(variante_, Opcoes(), condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    if (tela) {
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        for (const db::Param &p : q.params())
            tela->ValoresDoFiltro.insert(p.name(), p.value());
    }
}

QString TPontoDeRessuprimento::DescricaoDasOpcoes()
{
    if (!edtDataini)
        return {};
    const TOpcoesDoRessuprimento o = Opcoes();
    return (o.SoAtingidos ? QStringLiteral("Apenas os produtos que atingiram o ponto de ressuprimento") : QStringLiteral("Todos os produtos"))
           + QStringLiteral("\r\nPeríodo de consumo de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TRelEstoqueMinimoVisualizacao::TRelEstoqueMinimoVisualizacao(QWidget *dono, const QDateTime &agora, int ordem)
    : TVisualizacaoDeRelatorio(dono), agora_(agora), ordem_(ordem)
{
    setObjectName(QStringLiteral("RelEstoqueMinimoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Estoque mínimo - Visualização"));
    if (ModuloDados)
        EstoqueMinimo.setConnection(&ModuloDados->Empresa);
    EstoqueMinimo.setLockType(db::LockType::ReadOnly);
    EstoqueMinimo.setSql(ConsultaDoEstoqueMinimo({}, ordem));
    Consultas << &EstoqueMinimo;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), EstoqueMinimo);
    MontarLayoutDoRessuprimento(Relatorio, QString::fromUtf8("Estoque mínimo"));
}

const std::vector<TLinhaDoEstoqueMinimo> &TRelEstoqueMinimoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerEstoqueMinimo(ModuloDados->Empresa, agora_, Filtro, ordem_, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

bool TRelEstoqueMinimoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), TextoDoEstoqueMinimo(Linhas(), mascaraDoGrupo())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TRelEstoqueMinimo::TRelEstoqueMinimo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelEstoqueMinimo"));
    setWindowTitle(QString::fromUtf8("Estoque mínimo"));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(kCamposDoEstoqueMinimo));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *ordem = new QGroupBox(QStringLiteral("Ordem"), pgnOpcoes);
    ordem->setObjectName(QStringLiteral("rgpOrdem"));
    auto *lo = new QGridLayout(ordem);
    rgpOrdem = new QButtonGroup(this);
    int i = 0;
    for (const TOrdemDoEstoqueMinimo &o : OrdensDoEstoqueMinimo()) {
        auto *b = new QRadioButton(QString::fromUtf8(o.Item), ordem);
        b->setObjectName(QStringLiteral("rgpOrdem%1").arg(i));
        rgpOrdem->addButton(b, i);
        lo->addWidget(b, i / 3, i % 3);
        ++i;
    }
    rgpOrdem->button(0)->setChecked(true);
    if (grade)
        grade->addWidget(ordem, 4, 0);
    MemoriaLocal.addText(QStringLiteral("rgpOrdem.ItemIndex"), [this] { return QString::number(rgpOrdem->checkedId()); }, [this](const QString &t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (QAbstractButton *b = ok ? rgpOrdem->button(v) : nullptr)
            b->setChecked(true);
    });
    // the framework's field order gives way to "Ordem"
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes{QStringLiteral("u.Local"), QStringLiteral("u.Produto"), QString::fromUtf8("u.[Código]"),
                            QString::fromUtf8("u.[Descrição]"), QStringLiteral("u.Fabricante"), QStringLiteral("u.Grupo"),
                            QStringLiteral("u.Unidade"), QStringLiteral("u.Estoque"), QString::fromUtf8("u.[Estoque mínimo]"),
                            QStringLiteral("u.Defasagem")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
}

int TRelEstoqueMinimo::Ordem() const { return std::max(0, rgpOrdem->checkedId()); }

QString TRelEstoqueMinimo::DescricaoDaOrdem()
{
    return QStringLiteral("Ordem: ") + QString::fromUtf8(OrdensDoEstoqueMinimo().at(size_t(Ordem())).Item);
}

void TRelEstoqueMinimo::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TRelEstoqueMinimo::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TRelEstoqueMinimo::CriarTelaDeVisualizacao()
{
    return new TRelEstoqueMinimoVisualizacao(ui::mainWindow(), ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime(),
                                             Ordem());
}

void TRelEstoqueMinimo::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelEstoqueMinimoVisualizacao *>(ObterTelaDeVisualizacao());
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoEstoqueMinimo(condicao.texto, Ordem()));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    if (tela) {
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        for (const db::Param &p : q.params())
            tela->ValoresDoFiltro.insert(p.name(), p.value());
    }
}

TRelProdutosNaoMovimentadosVisualizacao::TRelProdutosNaoMovimentadosVisualizacao(QWidget *dono, const TOpcoesSemSaida &opcoes)
    : TVisualizacaoDeRelatorio(dono), opcoes_(opcoes)
{
    setObjectName(QStringLiteral("RelProdutosNaoMovimentadosVisualizacao"));
    setWindowTitle(QString::fromUtf8("Produtos sem Movimentação de saída"));
    MontarLayoutDoRessuprimento(Relatorio, QString::fromUtf8("Produtos Não Movimentados"));
}

const std::vector<TLinhaSemSaida> &TRelProdutosNaoMovimentadosVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerProdutosSemSaida(ModuloDados->Empresa, opcoes_);
        calculado_ = true;
    }
    return linhas_;
}

bool TRelProdutosNaoMovimentadosVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), TextoDosProdutosSemSaida(Linhas())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TRelProdutosNaoMovimentados::TRelProdutosNaoMovimentados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelProdutosNaoMovimentados"));
    setWindowTitle(QString::fromUtf8("Produtos Não Movimentados"));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesSemSaida"));
    auto *l = new QGridLayout(caixa);
    if (grade)
        grade->addWidget(caixa, 4, 0);
    edtDataini = modelos::CampoDeData(caixa, QStringLiteral("edtDataini"), 1950);
    edtDatafim = modelos::CampoDeData(caixa, QStringLiteral("edtDatafim"), 1950);
    edtDataBase = modelos::CampoDeData(caixa, QStringLiteral("edtDataBase"), 1950);
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDatafim->setDate(hoje);
    edtDataBase->setDate(hoje);
    auto *periodo = new QGroupBox(QStringLiteral("Período"), caixa);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QGridLayout(periodo);
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDatafim);
    lp->addWidget(de, 0, 0);
    lp->addWidget(edtDataini, 0, 1);
    lp->addWidget(ate, 0, 2);
    lp->addWidget(edtDatafim, 0, 3);
    auto *base = new QLabel(QStringLiteral("Data Base"), caixa);
    base->setBuddy(edtDataBase);
    edtFilial = new QLineEdit(caixa);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    cbxFilial = new QComboBox(caixa);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->addItem(QString());
    if (ModuloDados) {
        try {
            const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("SELECT FILIAL,DESCFIL FROM FILIAL ORDER BY FILIAL"), {}, 0);
            for (const QVariantList &m : r.rows)
                cbxFilial->addItem(m.value(1).toString().trimmed(), m.value(0).toString().trimmed());
        } catch (const db::Error &) {
        }
    }
    connect(cbxFilial, &QComboBox::activated, this, [this](int k) { edtFilial->setText(cbxFilial->itemData(k).toString()); });
    auto *filial = new QLabel(QStringLiteral("Filial"), caixa);
    filial->setBuddy(edtFilial);
    l->addWidget(periodo, 0, 0, 1, 3);
    l->addWidget(base, 1, 0);
    l->addWidget(edtDataBase, 1, 1);
    l->addWidget(filial, 2, 0);
    l->addWidget(edtFilial, 2, 1);
    l->addWidget(cbxFilial, 2, 2);
    modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini, edtDataBase});
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    // no filter and no order of the framework
    lblOrdem->hide();
    clbCampos->hide();
    memFiltro->hide();
    btnFiltro->hide();
    cbxIgnorarFiltro->hide();
    Inicializar();
    RestaurarMemorias();
}

TOpcoesSemSaida TRelProdutosNaoMovimentados::Opcoes() const
{
    return {edtDataini->date(), edtDatafim->date(), edtDataBase->date(), edtFilial->text().trimmed()};
}

QString TRelProdutosNaoMovimentados::DescricaoDasOpcoes()
{
    const TOpcoesSemSaida o = Opcoes();
    return QStringLiteral("Período de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\nData Base: ") + o.Base.toString(QStringLiteral("dd/MM/yyyy"))
           + (o.Filial.isEmpty() ? QString() : QStringLiteral("\r\nFilial: ") + o.Filial);
}

void TRelProdutosNaoMovimentados::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TRelProdutosNaoMovimentados::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TRelProdutosNaoMovimentados::CriarTelaDeVisualizacao()
{
    ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TRelProdutosNaoMovimentadosVisualizacao(ui::mainWindow(), Opcoes());
}

void AbrirRelEstoqueMinimo(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TRelEstoqueMinimo(ui::mainWindow(), std::move(solicitante))); }

void AbrirRelProdutosNaoMovimentados(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelProdutosNaoMovimentados(ui::mainWindow(), std::move(solicitante)));
}

void AbrirPontoDeRessuprimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPontoDeRessuprimento(ui::mainWindow(), TVarianteDoRessuprimento::PorLocal, std::move(solicitante)));
}

void AbrirPontoDeRessuprimentoPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPontoDeRessuprimento(ui::mainWindow(), TVarianteDoRessuprimento::PorFilial, std::move(solicitante)));
}

void RegistrarRessuprimento()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnPontoDeRessuprimento, [](const TPedidoDoMenu &p) { AbrirPontoDeRessuprimento(p.Solicitante()); }},
                            {itm::imnPontoDeRessuprimentoPorFilial, [](const TPedidoDoMenu &p) { AbrirPontoDeRessuprimentoPorFilial(p.Solicitante()); }},
                            {itm::itmEstoqueMinimo, [](const TPedidoDoMenu &p) { AbrirRelEstoqueMinimo(p.Solicitante()); }},
                            {itm::imrRelProdutosNaoMovimentados, [](const TPedidoDoMenu &p) { AbrirRelProdutosNaoMovimentados(p.Solicitante()); }}});
}

}
