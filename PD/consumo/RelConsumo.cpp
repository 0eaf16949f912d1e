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

class TLinhasDoConsumo : public report::ReportDataset {
public:
    explicit TLinhasDoConsumo(QStringList linhas) : ReportDataset(QStringLiteral("Linhas")), linhas_(std::move(linhas)) {}
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.isEmpty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        if (linhas_.isEmpty() || campo.compare(u"Linha", Qt::CaseInsensitive) != 0)
            return false;
        valor = linhas_.at(std::min(atual_, linhas_.size() - 1));
        return true;
    }
    QStringList fieldNames() const override { return {QStringLiteral("Linha")}; }

private:
    QStringList linhas_;
    qsizetype atual_ = 0;
};

QString tituloDoConsumo(TVarianteDoConsumo v)
{
    switch (v) {
    case TVarianteDoConsumo::PorProduto: return QStringLiteral("Consumo por produto");
    case TVarianteDoConsumo::ComVariacao: return QString::fromUtf8("Consumo por produto com variação");
    case TVarianteDoConsumo::Resumido: return QStringLiteral("Consumo Resumido");
    case TVarianteDoConsumo::PorProdutoPorLocal: return QStringLiteral("Consumo por produto por local");
    }
    return {};
}

QString nomeDoConsumo(TVarianteDoConsumo v)
{
    switch (v) {
    case TVarianteDoConsumo::PorProduto: return QStringLiteral("ConsumoPorProduto");
    case TVarianteDoConsumo::ComVariacao: return QStringLiteral("ConsumoPorProdutoVariacao");
    case TVarianteDoConsumo::Resumido: return QStringLiteral("ConsumoResumido");
    case TVarianteDoConsumo::PorProdutoPorLocal: return QStringLiteral("ConsumoPorProdutoPorLocal");
    }
    return {};
}

const char *const kCamposDoConsumoPorProduto =
    "select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, r.Fornecedor as FORNECEDOR, r.TipRef as TIPREF, r.Unidade as UNIDADE\n"
    "  from REF r where 1 = 0";
const char *const kCamposDoConsumoComVariacao = "select r.Numref as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF from REF r where 1 = 0";

}

TConsumoVisualizacao::TConsumoVisualizacao(QWidget *dono, TVarianteDoConsumo variante) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(nomeDoConsumo(variante) + QStringLiteral("Visualizacao"));
    setWindowTitle(tituloDoConsumo(variante) + QStringLiteral(" - Visualização"));
    if (ModuloDados)
        Consumo.setConnection(&ModuloDados->Empresa);
    Consumo.setLockType(db::LockType::ReadOnly);
    Consumo.setSql(variante == TVarianteDoConsumo::PorProduto    ? ConsultaDoConsumoPorProduto(false, {})
                   : variante == TVarianteDoConsumo::Resumido ? ConsultaDoConsumoResumido({})
                   : variante == TVarianteDoConsumo::PorProdutoPorLocal ? ConsultaDoConsumoPorProdutoPorLocal({})
                                                              : ConsultaDoConsumoComVariacao({}));
    Consultas << &Consumo;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Consumo);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, 990, 30));
    report::Memo &t = cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 990, 16), tituloDoConsumo(variante));
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(11);
    negrito.setBold(true);
    t.setFont(negrito);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, 990, 16));
    dados.setDataset(QStringLiteral("Linhas"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, 990, 16), QStringLiteral("[Linhas.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

const QStringList &TConsumoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = Calcular ? Calcular() : QStringList();
        calculado_ = true;
    }
    return linhas_;
}

bool TConsumoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoConsumo>(Linhas()));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TConsumo::TConsumo(QWidget *dono, TVarianteDoConsumo variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    // the summarised report has the by-product report's period and fields, without the place's filter
    const bool porProduto = variante != TVarianteDoConsumo::ComVariacao;
    setObjectName(nomeDoConsumo(variante));
    setWindowTitle(tituloDoConsumo(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(porProduto ? kCamposDoConsumoPorProduto : kCamposDoConsumoComVariacao));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoConsumo"));
    auto *l = new QGridLayout(caixa);
    if (grade)
        grade->addWidget(caixa, 4, 0);
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini = modelos::CampoDeData(caixa, QStringLiteral("edtDataini"), 1950);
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
    if (variante == TVarianteDoConsumo::PorProduto) {
        cbxFiltrarLocal = new QCheckBox(QStringLiteral("Filtrar por local"), caixa);
        cbxFiltrarLocal->setObjectName(QStringLiteral("cbxFiltrarLocal"));
        edtLocal = new QLineEdit(caixa);
        edtLocal->setObjectName(QStringLiteral("edtLocal"));
        edtLocal->setMaxLength(3);
        cbxLocal = new QComboBox(caixa);
        cbxLocal->setObjectName(QStringLiteral("cbxLocal"));
        cbxLocal->addItem(QString());
        if (ModuloDados) {
            try {
                const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("select LOCAL, DESCLOC from LOCAL order by DESCLOC"), {}, 0);
                for (const QVariantList &m : r.rows)
                    cbxLocal->addItem(m.value(1).toString().trimmed(), m.value(0).toString().trimmed());
            } catch (const db::Error &) {
            }
        }
        connect(cbxLocal, &QComboBox::activated, this, [this](int k) { edtLocal->setText(cbxLocal->itemData(k).toString()); });
        const auto habilitar = [this] {
            edtLocal->setEnabled(cbxFiltrarLocal->isChecked());
            cbxLocal->setEnabled(cbxFiltrarLocal->isChecked());
        };
        connect(cbxFiltrarLocal, &QCheckBox::toggled, this, habilitar);
        habilitar();
        l->addWidget(cbxFiltrarLocal, 1, 0, 1, 2);
        l->addWidget(edtLocal, 2, 0);
        l->addWidget(cbxLocal, 2, 1, 1, 3);
    }
    if (porProduto) {
        modelos::GuardarDatas(MemoriaLocal, {edtDatafim, edtDataini});
    } else {
        // the whole date is typed; its month starts the five
        modelos::GuardarDatas(MemoriaLocal, {edtDataini});
        lblOrdem->hide();
        clbCampos->hide();
    }
    Inicializar();
    const QStringList nomes{QStringLiteral("t.NUMREF"), porProduto ? QStringLiteral("t.CODREF") : QStringLiteral("t.IDENT"),
                            porProduto ? QStringLiteral("t.IDENT") : QStringLiteral("t.TIPREF"), QStringLiteral("t.FORNECEDOR"),
                            QStringLiteral("t.TIPREF"), QStringLiteral("t.UNIDADE")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
}

void TConsumo::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TConsumo::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TConsumo::CriarTelaDeVisualizacao()
{
    if (edtDatafim)
        ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    auto *tela = new TConsumoVisualizacao(ui::mainWindow(), variante_);
    const QDate inicio = edtDataini->date(), fim = edtDatafim ? edtDatafim->date() : QDate();
    const QString local = cbxFiltrarLocal && cbxFiltrarLocal->isChecked() ? edtLocal->text().trimmed() : QString();
    tela->Calcular = [this, inicio, fim, local]() {
        if (variante_ == TVarianteDoConsumo::PorProduto)
            return LerConsumoPorProduto(ModuloDados->Empresa, inicio, fim, local, filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::Resumido)
            return LerConsumoResumido(ModuloDados->Empresa, inicio, fim, filtro_, valoresDoFiltro_);
        if (variante_ == TVarianteDoConsumo::PorProdutoPorLocal)
            return LerConsumoPorProdutoPorLocal(ModuloDados->Empresa, inicio, fim, filtro_, valoresDoFiltro_);
        return TextoDoConsumoComVariacao(LerConsumoComVariacao(ModuloDados->Empresa, inicio, filtro_, valoresDoFiltro_));
    };
    return tela;
}

void TConsumo::AplicarFiltroNaQueryPrincipal()
{
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    const bool porLocal = cbxFiltrarLocal && cbxFiltrarLocal->isChecked();
    q.setSql(variante_ == TVarianteDoConsumo::PorProduto    ? ConsultaDoConsumoPorProduto(porLocal, condicao.texto)
             : variante_ == TVarianteDoConsumo::Resumido ? ConsultaDoConsumoResumido(condicao.texto)
             : variante_ == TVarianteDoConsumo::PorProdutoPorLocal ? ConsultaDoConsumoPorProdutoPorLocal(condicao.texto)
                                                         : ConsultaDoConsumoComVariacao(condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    filtro_ = condicao.texto;
    valoresDoFiltro_.clear();
    for (const db::Param &p : q.params())
        valoresDoFiltro_.insert(p.name(), p.value());
}

QString TConsumo::DescricaoDasOpcoes()
{
    const QDate inicio = edtDataini->date();
    if (variante_ != TVarianteDoConsumo::ComVariacao)
        return QString::fromUtf8("Período de %1 até %2").arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")));
    return QString::fromUtf8("Período de %1 até %2").arg(MesDoConsumo(inicio), MesDoConsumo(inicio.addMonths(4)));
}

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

void RegistrarConsumo()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoConsumoProduto, [](const TPedidoDoMenu &p) { AbrirConsumoPorProduto(p.Solicitante()); }},
                            {itm::imnConsumoPorProdutoComVariacao, [](const TPedidoDoMenu &p) { AbrirConsumoPorProdutoVariacao(p.Solicitante()); }},
                            {itm::imnConsumoResumido, [](const TPedidoDoMenu &p) { AbrirConsumoResumido(p.Solicitante()); }},
                            {itm::imnConsumoPorProdutoELocal, [](const TPedidoDoMenu &p) { AbrirConsumoPorProdutoPorLocal(p.Solicitante()); }}});
}

}
