/*
 * Keeps the freight part of the document editor in step: the value of a transport document, the
 * client who pays for it, the price of its route, the total of the goods carried, and the widgets
 * that show all this. Field changes come in through the handlers registered on the editor, and the
 * results go back into the master data set; a new route writes the price, which in turn leads to a
 * new total. The functions for the origin rows work as a pair, the one before a change leaving the
 * old value on the editor for the one after it.
 */
#include "Sf/editor/TransporteDoDocumento.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/script/Compilador.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/report/Format.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QPointer>

using namespace sf::leitura;

namespace sf {

namespace {

using sf::leitura::Editando;

// Takes a snapshot of the master, so both ways of computing the value work without a data set.
// Frete is the price per unit (`VALUNITRP`), not the whole freight.
FreteDoConhecimento FreteDoMestre(const db::Dataset &m)
{
    return {.Peso = Numero(m, "PESOLIQ"),
            .Frete = Numero(m, "VALUNITRP"),
            .Despesas = Numero(m, "DESPESAS"),
            .Pedagio = Numero(m, "PEDAGIO"),
            .Seguro = Numero(m, "SEGURO"),
            .ICMSSTIncluso = Numero(m, "ICMSSTINC"),
            .AliquotaICMS = Numero(m, "ALIQICMS")};
}

// A field's value as the formulas read it: numbers with null as 0, dates, anything else as text.
QVariant ValorParaExpressao(const db::Field &f)
{
    switch (f.dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::Word:
    case db::FieldType::LargeInt:
    case db::FieldType::AutoInc:
        // Integers stay 64-bit, since a double would lose digits in very large numbers.
        return f.isNull() ? QVariant(0) : QVariant(f.asLargeInt());
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        return f.isNull() ? QVariant(0.0) : QVariant(f.asFloat());
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp:
        // Dates go through as they are; no zero stands in for a null one.
        return f.value();
    default:
        return f.asString();
    }
}

// The old value is kept as a property of the editor object, so two open editors don't mix their
// values.
const char *const kValorDocoriAnterior = "ValorDocoriAnterior";

} // namespace

double ValorDoConhecimento(const FreteDoConhecimento &f)
{
    // Weight 1000 at 0.25 with expenses 10, toll 20, insurance 5 and included ICMS ST 15 gives 250
    // + 35 - 15 = 270. The ICMS rate plays no part here; only a formula can use it.
    return Arredondar(f.Peso * f.Frete + f.Despesas + f.Pedagio + f.Seguro - f.ICMSSTIncluso);
}

double ValorDoConhecimentoPorExpressao(const QString &formula, const FreteDoConhecimento &f, const db::Dataset *extras)
{
    TCompilador compilador;
    // These names are what users write in their formulas, so renaming one breaks the formulas
    // already stored. "ICMS" is the rate, not an amount, and "Outros" is the expenses column.
    compilador.DefinirVariavel(QStringLiteral("Peso"), f.Peso);
    compilador.DefinirVariavel(QStringLiteral("Frete"), f.Frete);
    compilador.DefinirVariavel(QStringLiteral("Seguro"), f.Seguro);
    compilador.DefinirVariavel(QStringLiteral("Pedágio"), f.Pedagio);
    compilador.DefinirVariavel(QStringLiteral("ICMS"), f.AliquotaICMS);
    compilador.DefinirVariavel(QStringLiteral("Outros"), f.Despesas);
    // The extras are optional: without an open set the formula sees only the names above. Field 0
    // is left out, as it is in the inspector of the same set.
    if (extras && extras->isActive())
        for (int i = 1; i < extras->fieldCount(); ++i)
            compilador.DefinirVariavel(extras->field(i).fieldName(), ValorParaExpressao(extras->field(i)));
    // The result isn't rounded here; the caller does it.
    return compilador.Calcular(formula).toDouble();
}

int TomadorDoConhecimento(const QString &indicador, const QVariant &remetente, const QVariant &destinatario,
                          const QVariant &consignatario)
{
    const QString i = indicador.trimmed();
    // "0" picks the sender, "3" the recipient and "4" the consignee. Any other code, or a blank,
    // leaves nobody.
    const QVariant tomador = i == u"4" ? consignatario : i == u"0" ? remetente : i == u"3" ? destinatario : QVariant();
    const int numero = tomador.isNull() ? 0 : tomador.toInt();
    // Null, text that isn't a number, zero and negatives all end as 0, so the caller needs only
    // one test for "no payer".
    return numero < 1 ? 0 : numero;
}

// `alterado` is the field whose change led here; with null the value is computed but the quantity
// is never filled in.
void CalcValorTotalCTransp(TEdicaoDocFinanceiro &e, const db::Field *alterado)
{
    db::Dataset &m = e.TabelaEdicao;
    // Outside an interactive edit nothing is computed, so stored values stay as they are when a
    // document is only shown.
    if (!e.Interativo || !m.isActive() || !Editando(m))
        return;
    const QString formula = Parametro("ExpValorConTrp");
    const FreteDoConhecimento f = FreteDoMestre(m);
    // a formula that fails leaves the value as it was
    const double valor = formula.isEmpty()
                             ? ValorDoConhecimento(f)
                             : ValorDoConhecimentoPorExpressao(formula, f, e.Conjunto(QStringLiteral("qryDOCRECConTrpX")));
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(Arredondar(valor, false));
    // The weight is offered as the quantity only while that is null: weight 1200 fills in 1200,
    // and a later 1500 leaves it alone. The data set is compared too, because a field of another
    // set could have the same name.
    if (alterado && &alterado->dataset() == &m && alterado->fieldName().compare(u"PESOLIQ", Qt::CaseInsensitive) == 0
        && Nulo(m, "QTDETRP"))
        m.fieldByName(QStringLiteral("QTDETRP")).setValue(Valor(m, "PESOLIQ"));
}

void IniciarClienteDoConhecimentoTransp(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!e.Interativo || !m.isActive() || !Editando(m))
        return;
    const int tomador = TomadorDoConhecimento(Texto(m, "TomadorCTE"), Valor(m, "REMETENTE"), Valor(m, "DESTINAT"),
                                              Valor(m, "CONSIGNAT"));
    db::Field &cliente = m.fieldByName(QStringLiteral("CLIENTE"));
    // A payer who can't be determined empties the client, so the one of an earlier choice doesn't
    // stay behind.
    if (tomador < 1)
        cliente.clear();
    else if (cliente.asInteger() != tomador || cliente.isNull())
        cliente.setValue(tomador);
}

void BuscarValorDoFrete(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!e.Interativo || !m.isActive() || !Editando(m))
        return;
    const QString rota = Texto(m, "ROTA").trimmed();
    // With a blank or unknown route the destination and price already in the document stay.
    if (rota.isEmpty())
        return;
    const auto regiao = Consulta(QStringLiteral("select DESTINO, PRECOFRETE from REGIAO where CODREGIAO=:R"), {rota});
    if (regiao->isEmpty())
        return;
    // The destination goes in first, so it is already in place when the price sets off its
    // handler. Fields 0 and 1 follow the order of the select.
    m.fieldByName(QStringLiteral("LOCLIMITE")).setValue(regiao->field(0).value());
    // the price's own handler computes the value again
    m.fieldByName(QStringLiteral("VALUNITRP")).setValue(regiao->field(1).value());
}

// Must run before the origin row changes, or the difference taken afterwards is wrong. With no
// open set the old value is 0, so the whole new value will count.
void ExecutarAntesDeAlterarDocori(TEdicaoDocFinanceiro &e)
{
    db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
    e.setProperty(kValorDocoriAnterior, origens && origens->isActive() ? Numero(*origens, "VALOR") : 0.0);
}

void ExecutarDepoisDeAlterarDocori(TEdicaoDocFinanceiro &e)
{
    db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
    db::Dataset &m = e.TabelaEdicao;
    if (!origens || !origens->isActive() || !m.isActive())
        return;
    const double anterior = e.property(kValorDocoriAnterior).toDouble();
    // Only the difference goes into the total: an origin going from 100 to 130 takes goods of 500
    // to 530, with no need to add up all the rows.
    const double diferenca = Numero(*origens, "VALOR") - anterior;
    // Leaving here keeps the master out of edit mode when the value didn't change.
    if (!NaoZero(diferenca))
        return;
    // An origin row can change while the master is only being browsed, and its field can be
    // written only in edit mode.
    if (!Editando(m))
        m.edit();
    m.fieldByName(QStringLiteral("VALMERCTRP")).setValue(Arredondar(Numero(m, "VALMERCTRP") + diferenca));
    // The new value becomes the base, so a second call without another change adds nothing.
    e.setProperty(kValorDocoriAnterior, Numero(*origens, "VALOR"));
    // Has to come after the total is written, since the footer is read from it.
    AtualizarTotalizadorDocori(e);
}

// The text is returned even when the grid doesn't exist.
QString AtualizarTotalizadorDocori(TEdicaoDocFinanceiro &e)
{
    const QString texto = report::formatFloat(Numero(e.TabelaEdicao, "VALMERCTRP"), QStringLiteral("#,##0.00"));
    if (QWidget *grade = e.FilhoPeloNome(QStringLiteral("grdDocori")))
        grade->setProperty("RodapeVALOR", texto);
    return texto;
}

void PreencherInspetorDeCampos(db::Dataset &d, TInspetorDeDados &inspetor, int primeiro)
{
    // Runs at each opening of the set, so the old rows must go first or they would pile up.
    inspetor.clear();
    // A negative start counts as 0, and one past the last field gives no rows.
    for (int i = std::max(primeiro, 0); i < d.fieldCount(); ++i)
        inspetor.AdicionarLinha(d.field(i).fieldName(), d.field(i).fieldName());
    inspetor.MostrarValores();
    inspetor.viewport()->update();
}

namespace {

// Puts the data set in edit mode when the inspector gets the focus. The inspector is its parent
// and deletes it; the data set is only borrowed and has to outlive both.
class EntradaNoInspetor : public QObject {
public:
    EntradaNoInspetor(TInspetorDeDados *inspetor, db::Dataset *d) : QObject(inspetor), conjunto_(d) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn && conjunto_ && conjunto_->isActive() && !Editando(*conjunto_))
            conjunto_->edit();
        // The event isn't consumed, so the inspector still handles its own focus.
        return QObject::eventFilter(objeto, evento);
    }

private:
    db::Dataset *conjunto_;
};

} // namespace

namespace {

// The freight of a transport document where its CT-e tab is: the parties, the route and what
// its value is made of, each typed into the master's own column.
void CriarFreteDoConhecimento(TEdicaoDocFinanceiro &e)
{
    QWidget *guia = e.tbsCTe;
    // Only kind 21 on the receivable side has this panel, and the search by name keeps a second
    // call from making another.
    if (e.TipoDocumento() != 21 || !e.Receber() || !guia || e.findChild<QWidget *>(QStringLiteral("pnlFreteDoConhecimento")))
        return;
    auto *painel = new QWidget(guia);
    painel->setObjectName(QStringLiteral("pnlFreteDoConhecimento"));
    auto *f = new QFormLayout(painel);
    // Each entry holds the widget's name, the master column and the label.
    const char *campos[][3] = {
        {"edtRemetente", "REMETENTE", "Remetente"},        {"edtDestinatario", "DESTINAT", "Destinatário"},
        {"edtConsignatario", "CONSIGNAT", "Consignatário"}, {"edtTomadorCTE", "TomadorCTE", "Tomador do serviço"},
        {"edtRota", "ROTA", "Rota"},                        {"edtLocLimite", "LOCLIMITE", "Destino da rota"},
        {"edtPesoLiq", "PESOLIQ", "Peso líquido"},          {"edtQtdeTrp", "QTDETRP", "Quantidade transportada"},
        {"edtValUniTrp", "VALUNITRP", "Frete por unidade"}, {"edtPedagio", "PEDAGIO", "Pedágio"},
        {"edtSeguroCTe", "SEGURO", "Seguro do frete"},      {"edtDespesasCTe", "DESPESAS", "Outras despesas do frete"},
        {"edtICMSSTIncCTe", "ICMSSTINC", "ICMS ST incluso"}, {"edtValMercTrp", "VALMERCTRP", "Valor das mercadorias"},
    };
    for (const auto &c : campos) {
        // A column absent from an open set gets no field. While the set is closed its columns
        // can't be checked, so the widget is made anyway.
        if (!e.TabelaEdicao.findField(QString::fromLatin1(c[1])) && e.TabelaEdicao.isActive())
            continue;
        auto *edicao = new TDBEdicao(painel, QString::fromLatin1(c[0]), &e.dtsTabelaEdicao, QString::fromLatin1(c[1]));
        auto *rotulo = new QLabel(QString::fromUtf8(c[2]), painel);
        rotulo->setBuddy(edicao);
        f->addRow(rotulo, edicao);
    }
    // the insurance from the invoices carried
    auto *calcular = new QLabel(QStringLiteral("<a href=\"#\">Calcular seguro</a>"), painel);
    calcular->setObjectName(QStringLiteral("lblCalcularSeguro"));
    calcular->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QObject::connect(calcular, &QLabel::linkActivated, painel,
                     Protegido(&e, QStringLiteral("TEdicaoDocFinanceiro::lblCalcularSeguroClick"), [editor] {
                         if (editor)
                             editor->lblCalcularSeguroClick();
                     }));
    f->addRow(QString(), calcular);
    // A widget takes only one layout, so one is made just when the tab has none.
    if (!guia->layout())
        new QVBoxLayout(guia);
    guia->layout()->addWidget(painel);
}

} // namespace

void LigarInspetoresDeExtras(TEdicaoDocFinanceiro &e)
{
    // Comes before the inspectors, so the freight panel already counts when their place in the
    // same tab is taken below.
    CriarFreteDoConhecimento(e);
    const struct {
        const char *Conjunto, *Inspetor;
        QWidget *Guia;
    } extras[] = {{"qryDOCRECConTrpX", "dtiConTrpX", e.TipoDocumento() == 21 ? e.tbsCTe : e.tbsTransporte},
                  {"qryDOCRECVendaX", "dtiVendaX", e.tbsDadosComplementares}};
    for (const auto &x : extras) {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(x.Conjunto));
        if (!d || !x.Guia || e.findChild<TInspetorDeDados *>(QString::fromLatin1(x.Inspetor)))
            continue;
        // the inspector is made when its tab first shows or it is asked for by name; its data set
        // hides its link at each open all the same
        auto alvo = std::make_shared<QPointer<TInspetorDeDados>>();
        // Together with `alvo` this tells three states apart: not made yet, alive, and made but
        // since destroyed. Both are shared because the opening handler and the deferred builder
        // outlive this function.
        auto feito = std::make_shared<bool>(false);
        auto preencher = [alvo, feito](db::Dataset &conjunto) {
            // Once the inspector has been destroyed there is nothing to do; before it is made, the
            // call goes on just to hide the link.
            if ((*feito && !*alvo) || !conjunto.isActive())
                return;
            if (db::Field *link = conjunto.findField(QStringLiteral("NUMINTX")))
                link->setVisible(false);
            if (*alvo)
                PreencherInspetorDeCampos(conjunto, **alvo, 1);
        };
        d->afterOpen.chain(preencher);
        // A set that is already open won't fire the handler just added, so it is run once by hand.
        if (d->isActive())
            preencher(*d);
        // its place in the tab's layout is kept now: what joins the layout later comes after it
        if (!x.Guia->layout())
            new QVBoxLayout(x.Guia);
        const int lugar = x.Guia->layout()->count();
        QPointer<QWidget> guia(x.Guia);
        db::DataSource *fonte = e.FonteDoConjunto(QString::fromLatin1(x.Conjunto));
        const QString nome = QString::fromLatin1(x.Inspetor);
        e.AdiarConteudoDaPagina(x.Guia, {nome}, [guia, fonte, d, nome, alvo, feito, preencher, lugar] {
            if (!guia)
                return;
            auto *inspetor = new TInspetorDeDados(guia);
            inspetor->setObjectName(nome);
            if (!guia->layout())
                new QVBoxLayout(guia);
            // Only a box layout can insert at a position. The minimum covers a layout that has
            // lost items since: place 2 with one item left becomes 1.
            if (auto *caixa = qobject_cast<QBoxLayout *>(guia->layout()))
                caixa->insertWidget(std::min(lugar, caixa->count()), inspetor);
            else
                guia->layout()->addWidget(inspetor);
            inspetor->DefinirDataSource(fonte);
            inspetor->installEventFilter(new EntradaNoInspetor(inspetor, d));
            *alvo = inspetor;
            *feito = true;
            // The target must be set before this call, or no rows would be made. If the set is
            // closed, its next opening fills the inspector.
            if (d->isActive())
                preencher(*d);
        });
    }
}

void RegistrarManipuladoresDoTransporte(TEdicaoDocFinanceiro &e)
{
    // The handlers hold a guarded pointer, so one that runs after the editor is destroyed does
    // nothing.
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // This handler passes on the changed field, because the weight has an effect of its own on the
    // quantity; the other two have no use for it.
    e.Manipuladores.CalcValorTotalCTransp = [editor](db::Field &f) {
        if (editor)
            CalcValorTotalCTransp(*editor, &f);
    };
    e.Manipuladores.IniciarClienteDoConhecimentoTransp = [editor](db::Field &) {
        if (editor)
            IniciarClienteDoConhecimentoTransp(*editor);
    };
    e.Manipuladores.BuscarValorDoFrete = [editor](db::Field &) {
        if (editor)
            BuscarValorDoFrete(*editor);
    };
}

// Lists the transport documents not yet tied to an RPA. Each part of the document's name goes
// through coalesce, since one null would make the whole joined text null, and the left joins keep
// documents whose sender, recipient or place isn't found. The `TIPO` literal must equal the text
// kind 21 stores.
QString SqlDosConhecimentosSemRPA()
{
    return QString::fromUtf8(
        "select d.NUMINT as Numint,\n"
        "  ltrim(rtrim(coalesce(d.CODDOC, ''))) + ' ' + ltrim(rtrim(coalesce(cast(d.NUMDOC as varchar(20)), ''))) + ' '\n"
        "    + ltrim(rtrim(coalesce(d.SERDOC, ''))) as Documento,\n"
        "  d.DATAEMI as dataemi, d.VALORLCTO as valorlcto, d.REMETENTE as remetente, r.NOMECAD as [Nome do remetente],\n"
        "  d.DESTINAT as destinat, t.NOMECAD as [Nome do destinatário], d.LOCAL as local, l.DESCLOC as descloc\n"
        "from DOCREC d\n"
        "left join CADASTRO r on r.NUMCAD = d.REMETENTE\n"
        "left join CADASTRO t on t.NUMCAD = d.DESTINAT\n"
        "left join LOCAL l on l.LOCAL = d.LOCAL\n"
        "where d.TIPO = 'Conhecimento de transporte' and d.NumintRPA is null\n"
        "order by d.NUMINT");
}

void edtNumintCTRPAMenuLookup(TEdicaoDocFinanceiro &)
{
    // no title of its own: the window takes the dictionary's caption of the documents read
    AbrirConsultaSQL(QString(), SqlDosConhecimentosSemRPA());
}

} // namespace sf
