#include "PD/valor/RelValorResumido.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Param.h"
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

const char *const kCamposDoResumido =
    "select l.LOCAL as LOCAL, r.TIPREF as TIPREF, r.FORNECEDOR as FORNECEDOR, l.FILIAL as FILIAL from REF r cross join LOCAL l where 1 = 0";

QString tituloDoResumido(TVarianteDoResumido v)
{
    return v == TVarianteDoResumido::PorFilial ? QStringLiteral("Valor de estoque resumido por filial")
                                               : QStringLiteral("Valor de estoque resumido por local");
}

void MontarLayoutDoResumido(report::Report &r, const QString &titulo)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    constexpr double largura = 700;
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 30));
    report::Memo &t = cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), titulo);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(11);
    negrito.setBold(true);
    t.setFont(negrito);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, 16));
    dados.setDataset(QStringLiteral("Resumido"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 16), QStringLiteral("[Resumido.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

}

TValorResumidoVisualizacao::TValorResumidoVisualizacao(QWidget *dono, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes)
    : TVisualizacaoDeRelatorio(dono), variante_(variante), opcoes_(opcoes)
{
    setObjectName(variante == TVarianteDoResumido::PorFilial ? QStringLiteral("ValorDeEstoqueResumidoPorFilialVisualizacao")
                                                             : QStringLiteral("ValorDoEstoqueResumidoPorLocalVisualizacao"));
    setWindowTitle(tituloDoResumido(variante) + QStringLiteral(" - Visualização"));
    if (ModuloDados)
        Estoque.setConnection(&ModuloDados->Empresa);
    Estoque.setLockType(db::LockType::ReadOnly);
    Estoque.setCommandTimeout(0);
    Estoque.setSql(ConsultaDoResumido(variante, opcoes.EstoqueAtual, {}));
    Consultas << &Estoque;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Estoque);
    MontarLayoutDoResumido(Relatorio, tituloDoResumido(variante));
}

const std::vector<TLinhaDoResumido> &TValorResumidoVisualizacao::Resumido()
{
    if (calculado_)
        return resumido_;
    if (!Estoque.isActive())
        Estoque.open();
    std::vector<QVariantMap> linhas;
    for (Estoque.first(); !Estoque.eof(); Estoque.next()) {
        QVariantMap m;
        for (int i = 0; i < Estoque.fieldCount(); ++i)
            m.insert(Estoque.field(i).fieldName(), Estoque.field(i).value());
        linhas.push_back(std::move(m));
    }
    resumido_ = CalcularResumido(variante_, opcoes_, linhas);
    calculado_ = true;
    return resumido_;
}

bool TValorResumidoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Resumido")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Resumido"), TextoDoResumido(Resumido())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TValorResumido::TValorResumido(QWidget *dono, TVarianteDoResumido variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    const bool local = variante == TVarianteDoResumido::PorLocal;
    setObjectName(local ? QStringLiteral("ValorDoEstoqueResumidoPorLocal") : QStringLiteral("ValorDeEstoqueResumidoPorFilial"));
    setWindowTitle(tituloDoResumido(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(kCamposDoResumido));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoResumido"));
    auto *l = new QGridLayout(caixa);
    if (grade)
        grade->addWidget(caixa, 4, 0);
    cbxEstoqueAtual = new QCheckBox(QStringLiteral("Considerar Estoque &atual"), caixa);
    cbxEstoqueAtual->setObjectName(QStringLiteral("cbxEstoqueAtual"));
    edtData = modelos::CampoDeData(caixa, QStringLiteral("edtData"), 1950);
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *rData = new QLabel(QStringLiteral("Data:"), caixa);
    rData->setBuddy(edtData);
    l->addWidget(cbxEstoqueAtual, 0, 0, 1, 2);
    l->addWidget(rData, 1, 0);
    l->addWidget(edtData, 1, 1);
    MemoriaLocal.addBoolean(QStringLiteral("cbxEstoqueAtual.Checked"), [this] { return cbxEstoqueAtual->isChecked(); },
                            [this](bool v) { cbxEstoqueAtual->setChecked(v); });
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    if (local) {
        cbxTotalizar = new QComboBox(caixa);
        cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
        cbxTotalizar->addItems(TotalizacoesDoResumido());
        auto *r = new QLabel(QStringLiteral("Totalizar valores por"), caixa);
        r->setBuddy(cbxTotalizar);
        l->addWidget(r, 2, 0);
        l->addWidget(cbxTotalizar, 2, 1);
        MemoriaLocal.addText(QStringLiteral("cbxTotalizar.ItemIndex"), [this] { return QString::number(cbxTotalizar->currentIndex()); },
                             [this](const QString &t) {
                                 const int v = t.toInt();
                                 if (v >= 0 && v < cbxTotalizar->count())
                                     cbxTotalizar->setCurrentIndex(v);
                             });
    }
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), caixa);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    l->addWidget(ckbUnidadeauxiliar, 3, 0, 1, 2);
    connect(cbxEstoqueAtual, &QCheckBox::toggled, this, [this](bool v) { edtData->setEnabled(!v); });
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes{QStringLiteral("t.LOCAL"), QStringLiteral("t.TIPREF"), QStringLiteral("t.FORNECEDOR"), QStringLiteral("t.FILIAL")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
    edtData->setEnabled(!cbxEstoqueAtual->isChecked());
}

TOpcoesDoResumido TValorResumido::Opcoes() const
{
    TOpcoesDoResumido o;
    o.EstoqueAtual = cbxEstoqueAtual->isChecked();
    o.Data = o.EstoqueAtual && ModuloDados ? ModuloDados->ObterDataServidor() : edtData->date();
    o.Totalizar = cbxTotalizar ? cbxTotalizar->currentIndex() : 0;
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    return o;
}

void TValorResumido::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TValorResumido::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TValorResumido::CriarTelaDeVisualizacao()
{
    return new TValorResumidoVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TValorResumido::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    q.close();
    q.setSql(ConsultaDoResumido(variante_, cbxEstoqueAtual->isChecked(), condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
}

void TValorResumido::PassarParametros()
{
    auto *tela = qobject_cast<TValorResumidoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // the stock and cost before the next day: at the end of the chosen day, on every page
    if (db::Param *p = tela->Estoque.params().find(QStringLiteral("DATA")))
        p->setValue(QDateTime(Opcoes().Data.addDays(1), QTime(0, 0)));
}

QString TValorResumido::DescricaoDasOpcoes()
{
    const TOpcoesDoResumido o = Opcoes();
    QString texto = QStringLiteral("Data: ") + (o.EstoqueAtual ? QStringLiteral("Atual") : o.Data.toString(QStringLiteral("dd/MM/yyyy")));
    if (cbxTotalizar)
        texto += o.UnidadeAuxiliar ? QStringLiteral("\r\nTotalizar valores  por: ") + cbxTotalizar->currentText() + QStringLiteral("(Unidade auxiliar)")
                                   : QStringLiteral("\r\nTotalizar valores por: ") + cbxTotalizar->currentText();
    else if (o.UnidadeAuxiliar)
        texto += QStringLiteral("\r\nQuantidade totalizada utilizando unidade auxiliar");
    return texto;
}

void AbrirValorDoEstoqueResumidoPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorLocal, std::move(solicitante)));
}

void AbrirValorDeEstoqueResumidoPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorFilial, std::move(solicitante)));
}

void RegistrarValorResumido()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnValorDeEstoqueResumidoPorLocal, [](const TPedidoDoMenu &p) { AbrirValorDoEstoqueResumidoPorLocal(p.Solicitante()); }},
                            {itm::imnValorDeEstoqueResumidoPorFilial, [](const TPedidoDoMenu &p) { AbrirValorDeEstoqueResumidoPorFilial(p.Solicitante()); }}});
}

}
