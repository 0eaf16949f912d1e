/*
 * Asks for the general movement summary's options, for the whole company, one branch or one place,
 * and produces the result as text lines. The variant fixed at construction decides the titles, the
 * extra place row and which checks apply. The options window builds the statement and its
 * parameters; the data form takes those rows once and adds opening stocks, using the options it
 * was built with. Both sides get their values from Opcoes, so the period of the movements and the
 * date of the opening stock agree as long as the controls don't change in between.
 */
#include "PD/resumo/RelResumoMovGeral.h"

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
// The cross join to LOCAL is there just to bring in the Local column, so the branch variant can
// also filter by place.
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

QString baseDaEmpresa()
{
    if (!ModuloDados)
        return {};
    // The aggregate gives one row even on an empty table, with a null that turns into an empty
    // string. An empty base matches no letter in CondicaoDoResumo, so it adds no extra code there.
    const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("select max(BaseFiscal) from PEMPRESA"), {}, 0);
    return r.rows.empty() ? QString() : r.rows.front().value(0).toString();
}

}

TResumoMovGeralVisualizacao::TResumoMovGeralVisualizacao(QWidget *dono, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes)
    : TVisualizacaoDoEstoque(dono, nomeDoResumo(variante) + QStringLiteral("Visualizacao"), tituloDoResumo(variante)), variante_(variante), opcoes_(opcoes)
{
    // Starts with no filter and the first order, by product; AplicarFiltroNaQueryPrincipal puts
    // the chosen ones in their place.
    Ligar(ResumoGeral, ConsultaDoResumo(variante, CondicaoDoResumo(opcoes.Tipos, opcoes.Bases, baseDaEmpresa()), {}, 0), QStringLiteral("Resumo"));
    ResumoGeral.setCommandTimeout(0);
}

// Uses the rows read through ResumoGeral instead of running a statement of its own, so filter,
// order and parameters must be set on that dataset first. The flag rises only after success, so a
// calculation that throws is repeated at the next call.
const std::vector<TLinhaDoResumo> &TResumoMovGeralVisualizacao::Resumo()
{
    if (!calculado_) {
        resumo_ = CalcularResumoLido(ModuloDados->Empresa, variante_, opcoes_, LinhasLidas(ResumoGeral));
        calculado_ = true;
    }
    return resumo_;
}

QStringList TResumoMovGeralVisualizacao::TextoDasLinhas() { return TextoDoResumo(Resumo()); }

TResumoMovGeral::TResumoMovGeral(QWidget *dono, TVarianteDoResumo variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, nomeDoResumo(variante), tituloDoResumo(variante),
                          variante == TVarianteDoResumo::PorFilial ? kCamposDoResumoPorFilial : kCamposDoResumo, std::move(solicitante)),
      variante_(variante)
{
    const TPeriodo periodo = Periodo(pgnOpcoes, QString::fromUtf8("Período"), QStringLiteral("grpPeriodo"), QStringLiteral("edtDataini"),
                                     QStringLiteral("edtDatafin"));
    edtDataini = periodo.Inicio;
    edtDatafin = periodo.Fim;
    NaPagina(periodo.Grupo);

    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), pgnOpcoes);
    mostrar->setObjectName(QStringLiteral("gbxMostrar"));
    auto *lm = new QGridLayout(mostrar);
    int i = 0;
    for (const TTipoDeMovimento &t : TiposDeMovimento()) {
        auto *c = new QCheckBox(QString::fromUtf8(t.Rotulo), mostrar);
        c->setObjectName(QString::fromLatin1(t.Nome));
        c->setChecked(t.Marcado);
        // Three boxes a row: the sixth kind, with i = 5, lands in row 1, column 2.
        lm->addWidget(c, i / 3, i % 3);
        // Kinds and tax bases share this one map, so a name may not appear in both lists.
        Marcas[c->objectName()] = c;
        LembrarMarca(c);
        ++i;
    }
    NaPagina(mostrar);

    chbBaseFiscal = new QCheckBox(QStringLiteral("Filtrar base fiscal dos produtos"), pgnOpcoes);
    chbBaseFiscal->setObjectName(QStringLiteral("chbBaseFiscal"));
    LembrarMarca(chbBaseFiscal);
    gbxBaseFiscal = new QGroupBox(pgnOpcoes);
    gbxBaseFiscal->setObjectName(QStringLiteral("gbxBaseFiscal"));
    auto *lb = new QGridLayout(gbxBaseFiscal);
    i = 0;
    for (const TBaseFiscal &b : BasesFiscais()) {
        auto *c = new QCheckBox(QString::fromUtf8(b.Rotulo), gbxBaseFiscal);
        c->setObjectName(QString::fromLatin1(b.Nome));
        lb->addWidget(c, 0, i++);
        Marcas[c->objectName()] = c;
        LembrarMarca(c);
    }
    NaPagina(chbBaseFiscal);
    NaPagina(gbxBaseFiscal);
    // The handler looks up every tax base in Marcas with at, which throws on a missing key, so the
    // loop above has to fill the map first.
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
    LembrarIndice(cbxOrdem);
    // For the whole company edtLugar and cbxLugar stay null, and Opcoes and DescricaoDasOpcoes
    // test those pointers instead of the variant.
    if (variante != TVarianteDoResumo::Geral) {
        const bool filial = variante == TVarianteDoResumo::PorFilial;
        const TCodigoDaLista lugar =
            CodigoDaLista(outros, filial ? QStringLiteral("edtFilial") : QStringLiteral("edtLocal"), filial ? QStringLiteral("cbxFilial") : QStringLiteral("cbxLocal"), 3,
                          filial ? QStringLiteral("SELECT DESCFIL,FILIAL FROM FILIAL") : QStringLiteral("SELECT DESCLOC,Local FROM Local"));
        edtLugar = lugar.Codigo;
        cbxLugar = lugar.Lista;
        auto *r = new QLabel(filial ? QStringLiteral("Filial") : QStringLiteral("Local"), outros);
        r->setBuddy(edtLugar);
        lo->addWidget(r, 1, 0);
        lo->addWidget(edtLugar, 1, 1);
        lo->addWidget(cbxLugar, 1, 2);
        LembrarTexto(edtLugar);
    }
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), outros);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    lo->addWidget(ckbUnidadeauxiliar, 2, 0, 1, 3);
    NaPagina(outros);

    // These names carry the aliases r and m of the inner select in ConsultaDoResumo, because the
    // filter's text is inserted there.
    const QStringList nomes{QStringLiteral("r.Numref"), QStringLiteral("r.Codref"), QStringLiteral("r.TipRef"), QStringLiteral("r.Fornecedor"),
                            QStringLiteral("r.Unidade"), QStringLiteral("m.Local")};
    Concluir(nomes);
    // The toggled signal fires only on a change, so the starting state of the tax bases has to be
    // set by a direct call.
    AtualizarOpcoes();
}

// Turning the filter off disables the bases but keeps their ticks, so turning it on again brings
// the same choice back. Opcoes looks at the main box and not at the enabled state.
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
    // With the filter off Bases stays empty, and CondicaoDoResumo then leaves the tax base out of
    // the condition.
    if (chbBaseFiscal->isChecked())
        for (const TBaseFiscal &b : BasesFiscais())
            if (Marcas.at(QString::fromLatin1(b.Nome))->isChecked())
                o.Bases += QLatin1Char(b.Codigo);
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    // Trimming makes a code of blanks count as empty, which CriarTelaDeVisualizacao refuses for a
    // branch or place.
    o.Lugar = edtLugar ? edtLugar->text().trimmed() : QString();
    return o;
}

// The checks run in order and the first failure throws before a data form is created. An empty
// kind list must stop here, since CondicaoDoResumo would write it as in (), which is not valid
// SQL.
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
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    const TOpcoesDoResumo o = Opcoes();
    // The combo's index is passed as the order, which works because its items were added from
    // OrdensDoResumo in the same sequence.
    TrocarConsultaPrincipal(ConsultaDoResumo(variante_, CondicaoDoResumo(o.Tipos, o.Bases, baseDaEmpresa()), condicao.texto, cbxOrdem->currentIndex()),
                            condicao);
}

void TResumoMovGeral::PassarParametros()
{
    auto *tela = qobject_cast<TResumoMovGeralVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const TOpcoesDoResumo o = Opcoes();
    db::Dataset &q = tela->ResumoGeral;
    // Parameters the statement doesn't name are passed over. That lets Local and Filial both take
    // the same code below: the place statement has just :Local, the branch one just :Filial, the
    // general one neither.
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = q.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    // The statement includes this bound and excludes DATAFIN: a period of 01/03 to 31/03 runs from
    // 01/03 00:00 up to, but not including, 01/04 00:00.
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
        // A code that isn't in the list gives -1, and the description is then left blank, as in
        // "99 - ".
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

// One window class serves the three entries and just the variant differs. Each choice opens a new
// window and moves the requester into it.
void RegistrarResumoMovGeral()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmResumoMovimentacaoGeral, [](const TPedidoDoMenu &p) { AbrirResumoMovGeral(p.Solicitante()); }},
                            {itm::imrResumoMovGeralPorFilial, [](const TPedidoDoMenu &p) { AbrirResumoMovGeralPorFilial(p.Solicitante()); }},
                            {itm::imrResumoMovGeralPorLocal, [](const TPedidoDoMenu &p) { AbrirResumoMovGeralPorLocal(p.Solicitante()); }}});
}

}
