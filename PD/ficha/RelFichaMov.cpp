#include "PD/ficha/RelFichaMov.h"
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
#include "platform/db/Field.h"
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

// The filter's fields describe the inner select's columns; the statement returns no rows.
const char *const kCamposPorFilial =
    "select r.Numref as Produto, m.Complemento as Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante,\n"
    "  r.TipRef as Grupo, f.FILIAL as Filial from REF r cross join MovEstoque m cross join FILIAL f where 1 = 0";
const char *const kCamposPorLocal =
    "select r.Numref as Produto, m.Complemento as Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante,\n"
    "  r.TipRef as Grupo, l.LOCAL as Local from REF r cross join MovEstoque m cross join LOCAL l where 1 = 0";

void MontarLayout(report::Report &r, const QString &titulo)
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
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, 11));
    dados.setDataset(QStringLiteral("Ficha"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 11), QStringLiteral("[Ficha.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

QString tituloDe(TVarianteDaFicha v)
{
    return v == TVarianteDaFicha::PorFilial ? QString::fromUtf8("Ficha com movimentação por filial")
                                            : QString::fromUtf8("Ficha com movimentação por local");
}

}

TFichaDeEstoqueVisualizacao::TFichaDeEstoqueVisualizacao(QWidget *dono, TVarianteDaFicha variante)
    : TVisualizacaoDeRelatorio(dono), variante_(variante)
{
    setObjectName(variante == TVarianteDaFicha::PorFilial ? QStringLiteral("RelFichaMovFilialVisualizacao")
                                                          : QStringLiteral("RelFichaMovLocalVisualizacao"));
    setWindowTitle(tituloDe(variante) + QStringLiteral(" - Visualização"));
    // the operator's own company connection
    if (ModuloDados)
        Movimentos.setConnection(&ModuloDados->Empresa);
    Movimentos.setLockType(db::LockType::ReadOnly);
    Movimentos.setCommandTimeout(0);
    Movimentos.setSql(ConsultaDaFicha(variante, {}, 0));
    Consultas << &Movimentos;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimentos);
    MontarLayout(Relatorio, tituloDe(variante));
}

const std::vector<TLinhaDaFicha> &TFichaDeEstoqueVisualizacao::Ficha()
{
    if (calculada_)
        return ficha_;
    if (!Movimentos.isActive())
        Movimentos.open();
    std::vector<QVariantMap> linhas;
    for (Movimentos.first(); !Movimentos.eof(); Movimentos.next()) {
        QVariantMap m;
        for (int i = 0; i < Movimentos.fieldCount(); ++i)
            m.insert(Movimentos.field(i).fieldName(), Movimentos.field(i).value());
        linhas.push_back(std::move(m));
    }
    if (variante_ == TVarianteDaFicha::PorLocal && Totalizar == 1)
        for (QVariantMap &m : linhas)
            m.insert(QString::fromUtf8("Custo médio"), m.value(QStringLiteral("Valor")));
    ficha_ = CalcularFichaLida(ModuloDados->Empresa, variante_, std::move(linhas), DataInicial);
    calculada_ = true;
    return ficha_;
}

bool TFichaDeEstoqueVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Ficha")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Ficha"), TextoDaFicha(variante_, Ficha())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TFichaDeEstoque::TFichaDeEstoque(QWidget *dono, TVarianteDaFicha variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    setObjectName(filial ? QStringLiteral("RelFichaMovFilial") : QStringLiteral("RelFichaMovLocal"));
    setWindowTitle(tituloDe(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(filial ? kCamposPorFilial : kCamposPorLocal));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    int linha = 4;
    edtDataini = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataini"), 1950);
    edtDatafin = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDatafin"), 1950);
    // the current month of the server's date until a stored period is restored
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDatafin->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(periodo);
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDatafin);
    l->addWidget(de, 0, 0);
    l->addWidget(edtDataini, 0, 1);
    l->addWidget(ate, 0, 2);
    l->addWidget(edtDatafin, 0, 3);
    if (grade)
        grade->addWidget(periodo, linha++, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDatafin, edtDataini});

    const auto combo = [&](const QString &nome, const QString &rotulo, const QStringList &itens) {
        auto *c = new QComboBox(pgnOpcoes);
        c->setObjectName(nome);
        c->addItems(itens);
        auto *r = new QLabel(rotulo, pgnOpcoes);
        r->setBuddy(c);
        if (grade) {
            grade->addWidget(r, linha++, 0);
            grade->addWidget(c, linha++, 0, Qt::AlignLeft);
        }
        MemoriaLocal.addText(nome + QStringLiteral(".ItemIndex"), [c] { return QString::number(c->currentIndex()); },
                             [c](const QString &t) {
                                 bool ok = false;
                                 const int i = t.toInt(&ok);
                                 if (ok && i >= 0 && i < c->count())
                                     c->setCurrentIndex(i);
                             });
        return c;
    };
    QStringList ordens;
    for (const TOrdemDaFicha &o : OrdensDaFicha())
        ordens << QString::fromUtf8(filial ? o.ItemPorFilial : o.ItemPorLocal);
    cbxOrdem = combo(QStringLiteral("cbxOrdem"), QStringLiteral("Ordem"), ordens);
    if (!filial)
        cbxTotalizar = combo(QStringLiteral("cbxTotalizar"), QStringLiteral("Mostrar como valor"),
                             {QString::fromUtf8("Custo médio"), QStringLiteral("Valor do documento")});
    // the framework's order list gives way to cbxOrdem
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes = filial ? QStringList{QStringLiteral("r.Numref"), QStringLiteral("m.Complemento"), QStringLiteral("r.Codref"),
                                                   QStringLiteral("r.Ident"), QStringLiteral("r.Fornecedor"), QStringLiteral("r.TipRef"),
                                                   QStringLiteral("g.Filial")}
                                     : QStringList{QStringLiteral("r.Numref"), QStringLiteral("m.Complemento"), QStringLiteral("r.Codref"),
                                                   QStringLiteral("r.Ident"), QStringLiteral("r.Fornecedor"), QStringLiteral("r.TipRef"),
                                                   QStringLiteral("g.Local")};
    for (size_t i = 0; i < CamposDoFiltro.size() && i < size_t(nomes.size()); ++i)
        CamposDoFiltro[i].NomeCompleto = nomes[qsizetype(i)];
    RestaurarMemorias();
}

void TFichaDeEstoque::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TFichaDeEstoque::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TFichaDeEstoque::CriarTelaDeVisualizacao()
{
    ValidarPeriodo(edtDataini->date(), edtDatafin->date());
    return new TFichaDeEstoqueVisualizacao(ui::mainWindow(), variante_);
}

void TFichaDeEstoque::PrepararTelaDeVisualizacao()
{
    if (auto *tela = qobject_cast<TFichaDeEstoqueVisualizacao *>(ObterTelaDeVisualizacao())) {
        tela->DataInicial = edtDataini->date();
        tela->Totalizar = cbxTotalizar ? cbxTotalizar->currentIndex() : 0;
    }
}

// The filter goes into the inner select, before the balances run; its values as parameters.
void TFichaDeEstoque::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    q.close();
    q.setSql(ConsultaDaFicha(variante_, condicao.texto, cbxOrdem->currentIndex()));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
}

void TFichaDeEstoque::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("DATAINI")))
            p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
        // the last day whole: up to the next day's midnight
        if (db::Param *p = d->params().find(QStringLiteral("DATAFIN")))
            p->setValue(QDateTime(edtDatafin->date().addDays(1), QTime(0, 0)));
    }
}

QString TFichaDeEstoque::DescricaoDasOpcoes()
{
    const QString periodo = QString::fromUtf8("Período: De %1 a %2")
                                .arg(edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")), edtDatafin->date().toString(QStringLiteral("dd/MM/yyyy")));
    return cbxTotalizar ? periodo + u'\n' + QStringLiteral("Mostrar como valor: ") + cbxTotalizar->currentText() : periodo;
}

QString TFichaDeEstoque::DescricaoDaOrdem()
{
    return QStringLiteral("Ordem: ") + cbxOrdem->currentText();
}

void AbrirRelFichaMovFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaDeEstoque(ui::mainWindow(), TVarianteDaFicha::PorFilial, std::move(solicitante)));
}

void AbrirRelFichaMovLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaDeEstoque(ui::mainWindow(), TVarianteDaFicha::PorLocal, std::move(solicitante)));
}

void RegistrarFichaDeEstoque()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmFichaMovimentacaoFilial, [](const TPedidoDoMenu &p) { AbrirRelFichaMovFilial(p.Solicitante()); }},
                            {itm::itmFichaMovimentacaoLocal, [](const TPedidoDoMenu &p) { AbrirRelFichaMovLocal(p.Solicitante()); }}});
}

}
