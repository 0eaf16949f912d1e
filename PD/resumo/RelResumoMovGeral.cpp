#include "PD/resumo/RelResumoMovGeral.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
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

const char *const kCamposDoResumo =
    "select r.Numref as Produto, r.Codref as [Código], r.TipRef as Grupo, r.Fornecedor as Fabricante, r.Unidade as Unidade\n"
    "  from REF r where 1 = 0";
const char *const kCamposDoResumoPorFilial =
    "select r.Numref as Produto, r.Codref as [Código], r.TipRef as Grupo, r.Fornecedor as Fabricante, r.Unidade as Unidade,\n"
    "  l.LOCAL as Local from REF r cross join LOCAL l where 1 = 0";

QString tituloDoResumo(TVarianteDoResumo v)
{
    switch (v) {
    case TVarianteDoResumo::Geral: return QStringLiteral("Resumo geral");
    case TVarianteDoResumo::PorFilial: return QStringLiteral("Resumo geral por filial");
    case TVarianteDoResumo::PorLocal: return QStringLiteral("Resumo geral por Local");
    }
    return {};
}

QString nomeDoResumo(TVarianteDoResumo v)
{
    switch (v) {
    case TVarianteDoResumo::Geral: return QStringLiteral("ResumoMovGeral");
    case TVarianteDoResumo::PorFilial: return QStringLiteral("ResumoMovGeralPorFilial");
    case TVarianteDoResumo::PorLocal: return QStringLiteral("ResumoMovGeralPorLocal");
    }
    return {};
}

void MontarLayoutDoResumo(report::Report &r, const QString &titulo)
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
    dados.setDataset(QStringLiteral("Resumo"));
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 16), QStringLiteral("[Resumo.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

QString baseDaEmpresa()
{
    if (!ModuloDados)
        return {};
    const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("select max(BaseFiscal) from PEMPRESA"), {}, 0);
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
}

}

TResumoMovGeralVisualizacao::TResumoMovGeralVisualizacao(QWidget *dono, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes)
    : TVisualizacaoDeRelatorio(dono), variante_(variante), opcoes_(opcoes)
{
    setObjectName(nomeDoResumo(variante) + QStringLiteral("Visualizacao"));
    setWindowTitle(tituloDoResumo(variante) + QStringLiteral(" - Visualização"));
    if (ModuloDados)
        ResumoGeral.setConnection(&ModuloDados->Empresa);
    ResumoGeral.setLockType(db::LockType::ReadOnly);
    ResumoGeral.setCommandTimeout(0);
    ResumoGeral.setSql(ConsultaDoResumo(variante, CondicaoDoResumo(opcoes.Tipos, opcoes.Bases, baseDaEmpresa()), {}, 0));
    Consultas << &ResumoGeral;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), ResumoGeral);
    MontarLayoutDoResumo(Relatorio, tituloDoResumo(variante));
}

const std::vector<TLinhaDoResumo> &TResumoMovGeralVisualizacao::Resumo()
{
    if (calculado_)
        return resumo_;
    if (!ResumoGeral.isActive())
        ResumoGeral.open();
    std::vector<QVariantMap> linhas;
    for (ResumoGeral.first(); !ResumoGeral.eof(); ResumoGeral.next()) {
        QVariantMap m;
        for (int i = 0; i < ResumoGeral.fieldCount(); ++i)
            m.insert(ResumoGeral.field(i).fieldName(), ResumoGeral.field(i).value());
        linhas.push_back(std::move(m));
    }
    resumo_ = CalcularResumoLido(ModuloDados->Empresa, variante_, opcoes_, linhas);
    calculado_ = true;
    return resumo_;
}

bool TResumoMovGeralVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(QStringLiteral("Resumo")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Resumo"), TextoDoResumo(Resumo())));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TResumoMovGeral::TResumoMovGeral(QWidget *dono, TVarianteDoResumo variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    setObjectName(nomeDoResumo(variante));
    setWindowTitle(tituloDoResumo(variante));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(variante == TVarianteDoResumo::PorFilial ? kCamposDoResumoPorFilial : kCamposDoResumo));
    Campos.open();
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    int linha = 4;
    edtDataini = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataini"), 1950);
    edtDatafin = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDatafin"), 1950);
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDatafin->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QGridLayout(periodo);
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDatafin);
    lp->addWidget(de, 0, 0);
    lp->addWidget(edtDataini, 0, 1);
    lp->addWidget(ate, 0, 2);
    lp->addWidget(edtDatafin, 0, 3);
    if (grade)
        grade->addWidget(periodo, linha++, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDatafin, edtDataini});

    const auto guardar = [this](QCheckBox *c) {
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    };
    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), pgnOpcoes);
    mostrar->setObjectName(QStringLiteral("gbxMostrar"));
    auto *lm = new QGridLayout(mostrar);
    int i = 0;
    for (const TTipoDeMovimento &t : TiposDeMovimento()) {
        auto *c = new QCheckBox(QString::fromUtf8(t.Rotulo), mostrar);
        c->setObjectName(QString::fromLatin1(t.Nome));
        c->setChecked(t.Marcado);
        lm->addWidget(c, i / 3, i % 3);
        Marcas[c->objectName()] = c;
        guardar(c);
        ++i;
    }
    if (grade)
        grade->addWidget(mostrar, linha++, 0);

    chbBaseFiscal = new QCheckBox(QStringLiteral("Filtrar base fiscal dos produtos"), pgnOpcoes);
    chbBaseFiscal->setObjectName(QStringLiteral("chbBaseFiscal"));
    guardar(chbBaseFiscal);
    gbxBaseFiscal = new QGroupBox(pgnOpcoes);
    gbxBaseFiscal->setObjectName(QStringLiteral("gbxBaseFiscal"));
    auto *lb = new QGridLayout(gbxBaseFiscal);
    i = 0;
    for (const TBaseFiscal &b : BasesFiscais()) {
        auto *c = new QCheckBox(QString::fromUtf8(b.Rotulo), gbxBaseFiscal);
        c->setObjectName(QString::fromLatin1(b.Nome));
        lb->addWidget(c, 0, i++);
        Marcas[c->objectName()] = c;
        guardar(c);
    }
    if (grade) {
        grade->addWidget(chbBaseFiscal, linha++, 0);
        grade->addWidget(gbxBaseFiscal, linha++, 0);
    }
    connect(chbBaseFiscal, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });

    auto *outros = new QWidget(pgnOpcoes);
    auto *lo = new QGridLayout(outros);
    lo->setContentsMargins(0, 0, 0, 0);
    cbxOrdem = new QComboBox(outros);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    for (const auto &o : OrdensDoResumo())
        cbxOrdem->addItem(QString::fromUtf8(o.first));
    auto *rOrdem = new QLabel(QStringLiteral("Ordem"), outros);
    rOrdem->setBuddy(cbxOrdem);
    lo->addWidget(rOrdem, 0, 0);
    lo->addWidget(cbxOrdem, 0, 1);
    MemoriaLocal.addText(QStringLiteral("cbxOrdem.ItemIndex"), [this] { return QString::number(cbxOrdem->currentIndex()); },
                         [this](const QString &t) {
                             bool ok = false;
                             const int v = t.toInt(&ok);
                             if (ok && v >= 0 && v < cbxOrdem->count())
                                 cbxOrdem->setCurrentIndex(v);
                         });
    if (variante != TVarianteDoResumo::Geral) {
        const bool filial = variante == TVarianteDoResumo::PorFilial;
        edtLugar = new QLineEdit(outros);
        edtLugar->setObjectName(filial ? QStringLiteral("edtFilial") : QStringLiteral("edtLocal"));
        edtLugar->setMaxLength(3);
        cbxLugar = new QComboBox(outros);
        cbxLugar->setObjectName(filial ? QStringLiteral("cbxFilial") : QStringLiteral("cbxLocal"));
        cbxLugar->addItem(QString());
        if (ModuloDados) {
            try {
                const db::Result r = ModuloDados->Empresa.session().execute(
                    ModuloDados->Empresa, filial ? QStringLiteral("SELECT FILIAL,DESCFIL FROM FILIAL") : QStringLiteral("SELECT Local,DESCLOC FROM Local"), {}, 0);
                for (const QVariantList &m : r.rows)
                    cbxLugar->addItem(m.value(1).toString().trimmed(), m.value(0).toString().trimmed());
            } catch (const db::Error &) {
            }
        }
        connect(cbxLugar, &QComboBox::activated, this, [this](int k) { edtLugar->setText(cbxLugar->itemData(k).toString()); });
        auto *r = new QLabel(filial ? QStringLiteral("Filial") : QStringLiteral("Local"), outros);
        r->setBuddy(edtLugar);
        lo->addWidget(r, 1, 0);
        lo->addWidget(edtLugar, 1, 1);
        lo->addWidget(cbxLugar, 1, 2);
        MemoriaLocal.addText(edtLugar->objectName() + QStringLiteral(".Text"), [this] { return edtLugar->text(); },
                             [this](const QString &t) { edtLugar->setText(t); });
    }
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), outros);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    lo->addWidget(ckbUnidadeauxiliar, 2, 0, 1, 3);
    if (grade)
        grade->addWidget(outros, linha++, 0);

    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
    const QStringList nomes{QStringLiteral("r.Numref"), QStringLiteral("r.Codref"), QStringLiteral("r.TipRef"), QStringLiteral("r.Fornecedor"),
                            QStringLiteral("r.Unidade"), QStringLiteral("m.Local")};
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomes.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomes[qsizetype(k)];
    RestaurarMemorias();
    AtualizarOpcoes();
}

void TResumoMovGeral::AtualizarOpcoes()
{
    const bool base = chbBaseFiscal->isChecked();
    gbxBaseFiscal->setEnabled(base);
    for (const TBaseFiscal &b : BasesFiscais())
        Marcas.at(QString::fromLatin1(b.Nome))->setEnabled(base);
}

TOpcoesDoResumo TResumoMovGeral::Opcoes() const
{
    TOpcoesDoResumo o;
    o.Inicio = edtDataini->date();
    o.Fim = edtDatafin->date();
    for (const TTipoDeMovimento &t : TiposDeMovimento())
        if (Marcas.at(QString::fromLatin1(t.Nome))->isChecked())
            o.Tipos += QLatin1Char(t.Codigo);
    if (chbBaseFiscal->isChecked())
        for (const TBaseFiscal &b : BasesFiscais())
            if (Marcas.at(QString::fromLatin1(b.Nome))->isChecked())
                o.Bases += QLatin1Char(b.Codigo);
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    o.Lugar = edtLugar ? edtLugar->text().trimmed() : QString();
    return o;
}

void TResumoMovGeral::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TResumoMovGeral::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TResumoMovGeral::CriarTelaDeVisualizacao()
{
    const TOpcoesDoResumo o = Opcoes();
    const QString ponto = variante_ == TVarianteDoResumo::Geral ? QString() : QStringLiteral(".");
    if (o.Tipos.isEmpty())
        throw EErro(QStringLiteral("Você deve definir pelo menos um tipo de movimento a mostrar") + ponto);
    if (chbBaseFiscal->isChecked() && o.Bases.isEmpty())
        throw EErro(QStringLiteral("Você deve definir pelo menos um tipo de base fiscal a filtrar") + ponto);
    if (variante_ == TVarianteDoResumo::PorLocal && o.Lugar.isEmpty())
        throw EErro(QStringLiteral("Você deve definir a Local."));
    if (variante_ == TVarianteDoResumo::PorFilial && o.Lugar.isEmpty())
        throw EErro(QStringLiteral("Você deve definir a filial."));
    ValidarPeriodo(o.Inicio, o.Fim);
    return new TResumoMovGeralVisualizacao(ui::mainWindow(), variante_, o);
}

void TResumoMovGeral::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    const TOpcoesDoResumo o = Opcoes();
    q.close();
    q.setSql(ConsultaDoResumo(variante_, CondicaoDoResumo(o.Tipos, o.Bases, baseDaEmpresa()), condicao.texto, cbxOrdem->currentIndex()));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
}

void TResumoMovGeral::PassarParametros()
{
    auto *tela = qobject_cast<TResumoMovGeralVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const TOpcoesDoResumo o = Opcoes();
    db::Dataset &q = tela->ResumoGeral;
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = q.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    por("DATAINI", QDateTime(o.Inicio, QTime(0, 0)));
    // the last day whole: up to the next day's midnight
    por("DATAFIN", QDateTime(o.Fim.addDays(1), QTime(0, 0)));
    por("Local", o.Lugar);
    por("Filial", o.Lugar);
    por("UsarUnidadeAuxiliar", o.UnidadeAuxiliar ? QStringLiteral("S") : QStringLiteral("N"));
}

QString TResumoMovGeral::DescricaoDasOpcoes()
{
    const TOpcoesDoResumo o = Opcoes();
    QStringList tipos, bases;
    for (const TTipoDeMovimento &t : TiposDeMovimento())
        if (o.Tipos.contains(QLatin1Char(t.Codigo)))
            tipos << QString::fromUtf8(t.Rotulo);
    QString texto = TextoPeriodo(o.Inicio, o.Fim) + QStringLiteral("\r\nMostrar: ") + tipos.join(u',');
    if (chbBaseFiscal->isChecked()) {
        for (const TBaseFiscal &b : BasesFiscais())
            if (o.Bases.contains(QLatin1Char(b.Codigo)))
                bases << QString::fromUtf8(b.Rotulo);
        texto += QStringLiteral("\r\nBase fiscal dos produtos: ") + bases.join(u',');
    }
    if (cbxLugar) {
        const int k = cbxLugar->findData(o.Lugar);
        texto += QStringLiteral("\r\n") + o.Lugar + QStringLiteral(" - ") + (k >= 0 ? cbxLugar->itemText(k) : QString());
    }
    return texto;
}

QString TResumoMovGeral::DescricaoDaOrdem()
{
    return QStringLiteral("Ordem: ") + cbxOrdem->currentText();
}

void AbrirResumoMovGeral(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoMovGeral(ui::mainWindow(), TVarianteDoResumo::Geral, std::move(solicitante)));
}

void AbrirResumoMovGeralPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoMovGeral(ui::mainWindow(), TVarianteDoResumo::PorFilial, std::move(solicitante)));
}

void AbrirResumoMovGeralPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoMovGeral(ui::mainWindow(), TVarianteDoResumo::PorLocal, std::move(solicitante)));
}

void RegistrarResumoMovGeral()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoGeral, [](const TPedidoDoMenu &p) { AbrirResumoMovGeral(p.Solicitante()); }},
                            {itm::imrResumoMovGeralPorFilial, [](const TPedidoDoMenu &p) { AbrirResumoMovGeralPorFilial(p.Solicitante()); }},
                            {itm::imrResumoMovGeralPorLocal, [](const TPedidoDoMenu &p) { AbrirResumoMovGeralPorLocal(p.Solicitante()); }}});
}

}
