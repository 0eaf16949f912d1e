#include "PD/resumo/RelResumoMov.h"
#include "PD/LinhasDoRelatorio.h"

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

// the filter's fields: the movement's own columns
const char *const kCamposDoResumoMov =
    "select m.Documento, m.[Número], m.[Série], m.[Operação], m.Local, m.Filial, m.Cadastro, m.Produto, m.[Descrição], m.[Código],\n"
    "  m.Grupo, m.Fabricante, m.unidade as Unidade from MovEstoque m where 1 = 0";

QString mascaraDoGrupoDoResumo()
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

void MontarLayoutDoResumoMov(report::Report &r, const QString &titulo)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    constexpr double largura = 720;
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

TResumoMovVisualizacao::TResumoMovVisualizacao(QWidget *dono, TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes)
    : TVisualizacaoDeRelatorio(dono), Principal(sentido == TSentidoDoResumo::Entradas ? QStringLiteral("ResumoEntradas") : QStringLiteral("ResumoSaidas")),
      sentido_(sentido), opcoes_(opcoes)
{
    setObjectName(sentido == TSentidoDoResumo::Entradas ? QStringLiteral("ResumoMovEntradaVisualizacao") : QStringLiteral("ResumoMovSaidaVisualizacao"));
    setWindowTitle(tituloDoResumoMov(sentido) + QString::fromUtf8(" - Visualização"));
    if (ModuloDados)
        Principal.setConnection(&ModuloDados->Empresa);
    Principal.setLockType(db::LockType::ReadOnly);
    Principal.setSql(ConsultaDoResumoMov(sentido, opcoes, {}));
    Consultas << &Principal;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Principal);
    MontarLayoutDoResumoMov(Relatorio, tituloDoResumoMov(sentido));
}

const TResumoMovCalculado &TResumoMovVisualizacao::Resumo()
{
    if (!calculado_) {
        resumo_ = LerResumoMov(ModuloDados->Empresa, sentido_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return resumo_;
}

bool TResumoMovVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), TextoDoResumoMov(sentido_, opcoes_, Resumo(), mascaraDoGrupoDoResumo())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TResumoMov::TResumoMov(QWidget *dono, TSentidoDoResumo sentido, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), sentido_(sentido)
{
    const bool entradas = sentido == TSentidoDoResumo::Entradas;
    setObjectName(entradas ? QStringLiteral("ResumoMovEntrada") : QStringLiteral("ResumoMovSaida"));
    setWindowTitle(tituloDoResumoMov(sentido));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(kCamposDoResumoMov));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    int linha = 4;

    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QGridLayout(periodo);
    edtDataIni = modelos::CampoDeData(periodo, QStringLiteral("edtDataIni"), 1950);
    edtDataFim = modelos::CampoDeData(periodo, QStringLiteral("edtDataFim"), 1950);
    auto *de = new QLabel(entradas ? QStringLiteral("De") : QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataIni);
    auto *ate = new QLabel(QString::fromUtf8("Até"), periodo);
    ate->setBuddy(edtDataFim);
    lp->addWidget(de, 0, 0);
    lp->addWidget(edtDataIni, 0, 1);
    lp->addWidget(ate, 0, 2);
    lp->addWidget(edtDataFim, 0, 3);
    if (grade)
        grade->addWidget(periodo, linha++, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDataFim, edtDataIni});

    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), pgnOpcoes);
    mostrar->setObjectName(QStringLiteral("gbxMostrar"));
    auto *lm = new QGridLayout(mostrar);
    int i = 0;
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido)) {
        auto *c = new QCheckBox(QString::fromUtf8(t.Rotulo), mostrar);
        c->setObjectName(QString::fromLatin1(t.Nome));
        c->setChecked(t.Marcado);
        lm->addWidget(c, 0, i++);
        Marcas[c->objectName()] = c;
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    }
    if (grade)
        grade->addWidget(mostrar, linha++, 0);

    auto *outros = new QWidget(pgnOpcoes);
    auto *lo = new QGridLayout(outros);
    lo->setContentsMargins(0, 0, 0, 0);
    cbxOrdem = new QComboBox(outros);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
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
    if (grade)
        grade->addWidget(outros, linha++, 0);
    for (QComboBox *c : {cbxOrdem, cbxTotalizar})
        MemoriaLocal.addText(c->objectName() + QStringLiteral(".ItemIndex"), [c] { return QString::number(c->currentIndex()); }, [c](const QString &t) {
            bool ok = false;
            const int v = t.toInt(&ok);
            if (ok && v >= 0 && v < c->count())
                c->setCurrentIndex(v);
        });

    // the framework's field order gives way to "Ordem"
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes{QStringLiteral("m.Documento"), QString::fromUtf8("m.[Número]"), QString::fromUtf8("m.[Série]"), QString::fromUtf8("m.[Operação]"),
                            QStringLiteral("m.Local"), QStringLiteral("m.Filial"), QStringLiteral("m.Cadastro"), QStringLiteral("m.Produto"),
                            QString::fromUtf8("m.[Descrição]"), QString::fromUtf8("m.[Código]"), QStringLiteral("m.Grupo"), QStringLiteral("m.Fabricante"),
                            QStringLiteral("m.unidade")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
}

TOpcoesDoResumoMov TResumoMov::Opcoes() const
{
    TOpcoesDoResumoMov o;
    o.Inicio = edtDataIni->date();
    o.Fim = edtDataFim->date();
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido_))
        if (QCheckBox *c = Marcas.value(QString::fromLatin1(t.Nome)); c && c->isChecked())
            o.Tipos += QLatin1Char(t.Codigo);
    o.Valor = std::max(0, cbxTotalizar->currentIndex());
    o.Ordem = std::max(0, cbxOrdem->currentIndex());
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    o.PrecoDaFilial = sentido_ == TSentidoDoResumo::Entradas && PersonalizacaoCliente(16);
    return o;
}

void TResumoMov::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TResumoMov::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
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
    auto *tela = qobject_cast<TResumoMovVisualizacao *>(ObterTelaDeVisualizacao());
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoResumoMov(sentido_, Opcoes(), condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    if (tela) {
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        for (const db::Param &p : q.params())
            tela->ValoresDoFiltro.insert(p.name(), p.value());
    }
}

void TResumoMov::PassarParametros()
{
    auto *tela = qobject_cast<TResumoMovVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const TOpcoesDoResumoMov o = Opcoes();
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = tela->Principal.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    // no start takes every movement up to the end; the last day whole
    por("DataIni", QDateTime(o.Inicio.isNull() ? QDate(1900, 1, 1) : o.Inicio, QTime(0, 0)));
    por("DataFim", QDateTime(o.Fim, QTime(0, 0)));
    por("DepoisDoFim", o.Fim.isNull() ? QVariant() : QVariant(QDateTime(o.Fim.addDays(1), QTime(0, 0))));
}

QString TResumoMov::DescricaoDasOpcoes()
{
    const TOpcoesDoResumoMov o = Opcoes();
    const bool entradas = sentido_ == TSentidoDoResumo::Entradas;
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

void RegistrarResumoMov()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoEntradas, [](const TPedidoDoMenu &p) { AbrirResumoMovEntrada(p.Solicitante()); }},
                            {itm::itmResumoMovimentacaoSaidas, [](const TPedidoDoMenu &p) { AbrirResumoMovSaida(p.Solicitante()); }}});
}

}
