/*
 * Fills a financial document from the standard documents ('Padrão') of its customer or supplier,
 * and starts the generation of forecasts from such a standard. LigarPadrao hooks an event filter
 * to the editor's widgets: one link runs BuscarPadrao, which lists the person's standards and then
 * loads the chosen one or copies it through AplicarPadrao, another runs GerarPrevisoesDoPadrao,
 * and entering the forecast fields fills in defaults. Receber() decides throughout between the
 * receivable and payable tables. AplicarPadrao posts the lines it writes but leaves the header in
 * edit mode.
 */
#include "Sf/parcelas/LancamentoPadrao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/ConjuntosAbertos.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "Sf/previsao/GerarPrevisoes.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace sf {

namespace {

using namespace leitura;

using sf::leitura::kTolerancia;

// The result is also the stem of the line tables: the queries append CC for cost centres and EV
// for categories. It goes into the SQL text because a table name cannot be a bound parameter; the
// values are bound.
QString Tabela(const TEdicaoDocFinanceiro &e) { return e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"); }
QString Pessoa(const TEdicaoDocFinanceiro &e) { return e.Receber() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"); }
QString Palavra(const TEdicaoDocFinanceiro &e) { return e.Receber() ? QStringLiteral("cliente") : QStringLiteral("fornecedor"); }

// Serves cost-centre and category lines alike; a category line leaves the centre, forecast and due
// date empty.
struct LinhaDoPadrao {
    QVariant Categoria, Centro, Previsao;
    double Valor = 0;
    QDate Vencimento;
};

void CarregarNoEditor(TEdicaoDocFinanceiro &e, int numint)
{
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
}

} // namespace

// Never returns an empty list: a missing person, a person numbered 0 and a person without
// standards all throw.
std::vector<int> PadroesDaPessoa(TEdicaoDocFinanceiro &e)
{
    const QVariant pessoa = Valor(e.TabelaEdicao, Pessoa(e));
    if (pessoa.isNull() || pessoa.toInt() == 0)
        throw EErro(QStringLiteral("Não há ") + Palavra(e) + QStringLiteral(" definido"));
    std::vector<int> r;
    const auto d = Consulta(QString::fromUtf8("select NUMINT from %1 where Tipo='Padrão' and %2=:P order by NUMINT").arg(Tabela(e), Pessoa(e)),
                            {pessoa});
    for (d->first(); !d->eof(); d->next())
        r.push_back(d->field(0).asInteger());
    if (r.empty())
        throw EErro(QStringLiteral("Não há padrão definido para este ") + Palavra(e));
    return r;
}

// Copies the standard into the open document, or, with realizar, the forecasts generated from it
// that fall due in the month of data. Without realizar the date plays no part. The standard is
// read and checked before the editor's records are touched, so the errors thrown here leave the
// document as it was.
void AplicarPadrao(TEdicaoDocFinanceiro &e, int padrao, bool realizar, const QDate &data)
{
    const QString lado = Tabela(e);
    std::vector<LinhaDoPadrao> centros, categorias;
    {
        // Both queries return the same five columns in the same order, since the loop below reads
        // them by index; the standard itself has no forecast number and puts NULL there. The month
        // is a half-open range: 15 March selects from 1 March 00:00 up to, but not including, 1
        // April 00:00, so a time of day on the 31st still counts.
        const auto cc = realizar
                            // a forecast's lines: the month's forecasts generated from the standard
                            ? Consulta(QString::fromUtf8("select c.CONTAEV, c.CONTACC, c.NUMDOC, c.VALOR, d.DATAVENC from %1 d inner join %1CC c "
                                                         "on d.NUMINT=c.NUMDOC where d.NUMLCT=:P and d.Tipo='Previsão' and d.DATAVENC>=:DE "
                                                         "and d.DATAVENC<:ATE")
                                           .arg(lado),
                                       {padrao, QDateTime(QDate(data.year(), data.month(), 1), QTime(0, 0)),
                                        QDateTime(QDate(data.year(), data.month(), 1).addMonths(1), QTime(0, 0))})
                            : Consulta(QStringLiteral("select c.CONTAEV, c.CONTACC, NULL, c.VALOR, d.DATAVENC from %1 d inner join %1CC c "
                                                      "on d.NUMINT=c.NUMDOC where d.NUMINT=:P order by c.id")
                                           .arg(lado),
                                       {padrao});
        for (cc->first(); !cc->eof(); cc->next())
            centros.push_back({cc->field(0).value(), cc->field(1).value(), cc->field(2).value(), cc->field(3).asFloat(),
                               cc->field(4).asDateTime().date()});
    }
    double total = 0;
    for (const LinhaDoPadrao &l : centros)
        total += l.Valor;
    // Catches an empty list as well as lines that add up to zero. The code further down relies on
    // it when it takes centros.front().
    if (total == 0) {
        if (realizar)
            throw EErro(QStringLiteral("Não previsão vinculada a este padrão no mês %1/%2").arg(data.month()).arg(data.year()));
        throw EErro(QStringLiteral("Padrão está sem classificação por centro de custo"));
    }
    if (!realizar) {
        const auto ev = Consulta(QStringLiteral("select CONTAEV, VALOR from %1EV where NUMDOC=:P order by id").arg(lado), {padrao});
        for (ev->first(); !ev->eof(); ev->next())
            categorias.push_back({ev->field(0).value(), {}, {}, ev->field(1).asFloat(), {}});
    } else {
        // runs of one category, in the order the lines came
        for (const LinhaDoPadrao &l : centros) {
            // Only neighbouring lines are merged, ignoring case and outer blanks: A 100, A 50, B
            // 30 becomes A 150, B 30, while A, B, A stays three lines. The first line's spelling
            // is kept.
            const QString c = l.Categoria.toString().trimmed();
            if (!categorias.empty() && categorias.back().Categoria.toString().trimmed().compare(c, Qt::CaseInsensitive) == 0)
                categorias.back().Valor += l.Valor;
            else
                categorias.push_back({l.Categoria, {}, {}, l.Valor, {}});
        }
    }
    const auto cabecalho = Consulta(QStringLiteral("select LOCAL, OPERACAO, CODDOC, SERDOC, HISTORICO, CODCONTA from %1 where NUMINT=:P").arg(lado),
                                    {padrao});
    if (cabecalho->isEmpty())
        throw EErro(QStringLiteral("Padrão está sem classificação por centro de custo"));

    db::Dataset &m = e.TabelaEdicao;
    db::Dataset &cc = ConjuntoAberto(e, "qryDocpagcc");
    db::Dataset &ev = ConjuntoAberto(e, "qryDocpagev");
    if (!m.isEditing())
        m.edit();
    // An issue date already present is kept; only an empty one takes the server's date.
    if (Nulo(m, "DATAEMI"))
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    // Fields the document lacks are skipped, and an empty value in the standard clears the
    // document's. The account below differs: it is copied only when the standard has one.
    for (const char *campo : {"LOCAL", "OPERACAO", "CODDOC", "SERDOC", "HISTORICO"})
        if (db::Field *f = CampoDe(m, QString::fromLatin1(campo)))
            f->setValue(cabecalho->fieldByName(QString::fromLatin1(campo)).value());
    if (!cabecalho->fieldByName(QStringLiteral("CODCONTA")).isNull())
        m.fieldByName(QStringLiteral("CODCONTA")).setValue(cabecalho->fieldByName(QStringLiteral("CODCONTA")).value());

    double valor = Arredondar(total);
    // With an open item set, the whole value goes in as a single quantity on the current item, or
    // on a new one if there is none. The before and after calls must enclose the change.
    if (db::Dataset *itens = e.ItensDoDocumento(); itens && itens->isActive()) {
        if (itens->isEmpty())
            itens->append();
        else
            itens->edit();
        e.ExecutarAntesDeAlterarItem();
        itens->fieldByName(QStringLiteral("QTDE")).setValue(1.0);
        itens->fieldByName(QStringLiteral("VALOR")).setValue(valor);
        itens->post();
        e.ExecutarDepoisDeAlterarItem();
        // The item routines may have taken the header out of edit mode, so it is checked again
        // before anything is written to it.
        if (!m.isEditing())
            m.edit();
        // A value recalculated from the item wins over the standard's total; only when none came
        // out is the total written directly.
        if (const double recalculado = Numero(m, "VALORLCTO"); recalculado > kTolerancia)
            valor = recalculado;
        else
            m.fieldByName(QStringLiteral("VALORLCTO")).setValue(valor);
    } else {
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(valor);
    }

    // The old lines go first, otherwise the standard's would be added to them and the
    // classification would exceed the document's value.
    RemoverTodasAsLinhas(ev);
    RemoverTodasAsLinhas(cc);
    for (const LinhaDoPadrao &l : centros) {
        cc.append();
        cc.fieldByName(QStringLiteral("CONTAEV")).setValue(l.Categoria);
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(l.Centro);
        // Ties the line to the forecast it settles, where the table has a column for it.
        if (realizar && cc.findField(QStringLiteral("NUMPREV")))
            cc.fieldByName(QStringLiteral("NUMPREV")).setValue(l.Previsao);
        cc.fieldByName(QStringLiteral("VALOR")).setValue(l.Valor);
        cc.post();
    }
    for (const LinhaDoPadrao &l : categorias) {
        ev.append();
        ev.fieldByName(QStringLiteral("CONTAEV")).setValue(l.Categoria);
        ev.fieldByName(QStringLiteral("VALOR")).setValue(l.Valor);
        ev.post();
    }
    // The header takes the full value below as its own instalment, so rows left over from before
    // would count on top of it.
    if (db::Dataset *parcelas = e.Vencimentos(); parcelas && parcelas->isActive())
        RemoverTodasAsLinhas(*parcelas);
    if (!m.isEditing())
        m.edit();
    // Forecast lines bring their own due date and the first one's is used; a plain copy falls due
    // on the server's current date.
    const QDate vencimento = realizar && centros.front().Vencimento.isValid() ? centros.front().Vencimento : ModuloDados->ObterDataServidor();
    m.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(vencimento, QTime(0, 0)));
    m.fieldByName(QStringLiteral("VALOR")).setValue(valor);
    // the item brought taxes or deductions: the lines follow the document's value
    if (std::abs(total - valor) > kTolerancia) {
        // The lines were posted with the standard's own amounts, which serve as the weights here:
        // 600 and 400 against a document value of 950 become 570 and 380.
        RatearValorProporcional(valor, ev);
        RatearValorProporcional(valor, cc);
    }
    ev.first();
    cc.first();
}

// For a document of kind 36 the chosen standard is itself opened in the editor; for other kinds
// its content is copied into the current document. The call to PadroesDaPessoa comes first so that
// a person without standards gives an error instead of an empty list.
void BuscarPadrao(TEdicaoDocFinanceiro &e)
{
    const std::vector<int> padroes = PadroesDaPessoa(e);
    const bool padrao = e.TipoDocumento() == 36;
    // A single standard is opened without asking only for kind 36; other kinds still show the
    // list, so the user confirms before the document is overwritten.
    if (padrao && padroes.size() == 1) {
        CarregarNoEditor(e, padroes.front());
        return;
    }
    db::Dataset lista(QStringLiteral("qryBuscaPadrao"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(QString::fromUtf8("select CODDOC, OPERACAO, VALOR, HISTORICO, NUMINT, LOCAL, SERDOC, CODCONTA from %1 where Tipo='Padrão' and %2=:NUMCAD")
                     .arg(Tabela(e), Pessoa(e)));
    lista.paramByName(QStringLiteral("NUMCAD")).setValue(Valor(e.TabelaEdicao, Pessoa(e)));
    lista.open();
    std::unique_ptr<TConsultaTabela> escolha = TConsultaTabela::LocalizaTabela(&e, true, lista, QStringLiteral("Padrao de EdicaoDocFinanceiro"));
    escolha->setWindowTitle(QStringLiteral("Padrões para o ") + Palavra(e));
    if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || lista.isEmpty())
        return;
    // The dialog works on this same dataset, so the choice is read from its current row. Being
    // declared first, the dataset also outlives the dialog.
    const int escolhido = lista.fieldByName(QStringLiteral("NUMINT")).asInteger();
    if (padrao)
        CarregarNoEditor(e, escolhido);
    else
        AplicarPadrao(e, escolhido, false, ModuloDados->ObterDataServidor());
}

// Needs a standard that is already saved: it must have a number and no changes in progress,
// because the dialog receives only its number and value. Returns false when the user declines or
// nothing is generated; on success the header is read again.
bool GerarPrevisoesDoPadrao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (Valor(m, "NUMINT").toInt() == 0)
        throw EErro(QString::fromUtf8("Lançamento padrão para gerar as previsões não está definido"));
    if (m.state() != db::DatasetState::Browse)
        throw EErro(QString::fromUtf8("Lançamento padrão para gerar as previsões não está gravado"));
    ValidarClassificacao(e, e.Conjunto(QStringLiteral("qryDocpagev")));
    ValidarClassificacao(e, e.Conjunto(QStringLiteral("qryDocpagcc")));
    TGerarPrevisoesDePadrao dialogo(&e, e.Receber(), Valor(m, "NUMINT").toInt(), Valor(m, "VALOR").toDouble());
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Yes) || !dialogo.Gerar())
        return false;
    m.refresh();
    return true;
}

// Suggests the due date only while inserting and only into an empty field, so a date typed earlier
// survives a later visit. ValorPrevisaoEnter follows the same rule with the value.
void DataPrevisaoEnter(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (m.state() == db::DatasetState::Insert && Nulo(m, QString::fromUtf8("DataPrevisão")))
        m.fieldByName(QString::fromUtf8("DataPrevisão")).setValue(Valor(m, "DATAVENC"));
}

void ValorPrevisaoEnter(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (m.state() == db::DatasetState::Insert && Nulo(m, QString::fromUtf8("ValorPrevisão")))
        m.fieldByName(QString::fromUtf8("ValorPrevisão")).setValue(Valor(m, "VALOR"));
}

namespace {

// Clicks on the links and entries into the expected settlement's fields.
class GatilhosDoPadrao : public QObject {
public:
    explicit GatilhosDoPadrao(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The pointer turns null once the editor is destroyed; events that still arrive after that
        // get the default handling.
        if (!editor_)
            return QObject::eventFilter(objeto, evento);
        TEdicaoDocFinanceiro &e = *editor_;
        const bool clique = evento->type() == QEvent::MouseButtonRelease;
        const bool entrada = evento->type() == QEvent::FocusIn;
        // Exceptions are stopped here because they must not travel through Qt's event loop.
        try {
            if (clique && objeto == e.lblPadrao) {
                BuscarPadrao(e);
                // Returning true consumes the click, so the label does not process it as well. The
                // focus events below fall through to the default handling, so the field still
                // receives its focus.
                return true;
            }
            if (clique && objeto == e.lblGerarPrevisao) {
                GerarPrevisoesDoPadrao(e);
                return true;
            }
            if (entrada && objeto == static_cast<QObject *>(e.edtDataPrevisao))
                DataPrevisaoEnter(e);
            if (entrada && objeto == static_cast<QObject *>(e.edtValorPrevisao))
                ValorPrevisaoEnter(e);
        } catch (const EAbort &) {
            // EAbort ends the action without a message. A click counts as handled even then, while
            // a focus event goes on to the field.
            return clique;
        } catch (const std::exception &x) {
            MostrarExcecaoNucleo(&e, x, clique ? QStringLiteral("TEdicaoDocFinanceiro::lblBuscarPadraoClick")
                                               : QStringLiteral("TEdicaoDocFinanceiro::edtDataPrevisaoEnter"));
            return clique;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

// Call it once the editor's widgets exist, since those still null are skipped and get no filter.
// The filter object is a child of the editor and is deleted with it.
void LigarPadrao(TEdicaoDocFinanceiro &e)
{
    auto *gatilhos = new GatilhosDoPadrao(e);
    for (QObject *o : {static_cast<QObject *>(e.lblPadrao), static_cast<QObject *>(e.lblGerarPrevisao),
                       static_cast<QObject *>(e.edtDataPrevisao), static_cast<QObject *>(e.edtValorPrevisao)})
        if (o)
            o->installEventFilter(gatilhos);
}

} // namespace sf
