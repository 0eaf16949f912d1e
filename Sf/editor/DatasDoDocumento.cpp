// The dates of the document as the user edits them: the movement date that follows the issue,
// the due dates of the withholdings, the competence date, the shift of pending due dates when
// the issue moves, and the accounting date of the provision.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/PadroesDeEntrada.h"
#include "Sf/editor/ReterValores.h"

#include <QEvent>

namespace sf {

namespace datasdodocumento {

using namespace leitura;

// Keeps the document's dates in step as the user edits them. RegistrarManipuladoresDasDatas hooks
// the field events and a focus filter to the editor. Validating the issue date proposes the
// movement date; its change then moves the due dates of the withholdings, the service date and a
// blank competence date. Entering the field remembers its value and leaving it shifts the pending
// due dates by the difference, with DatasAoEntrarESair holding the value in between. The change
// handlers do nothing while Interativo is false, so loading a document rewrites none of its dates.
bool Branco(const db::Dataset &d, const char *coluna) { return Texto(d, coluna).trimmed().isEmpty(); }
QDate Data(const db::Dataset &d, const char *coluna) { return Branco(d, coluna) ? QDate() : Valor(d, coluna).toDate(); }

// Without a data module the workstation's clock stands in for the server's.
QDate Servidor() { return ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(); }
QDateTime ServidorComHora() { return ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime(); }
// The business-day calendar comes from the data module; without one the day is returned unchanged,
// so the date rules still get a usable result.
QDate Anterior(const QDate &d) { return ModuloDados ? ModuloDados->ObterDiaUtilAnterior(d) : d; }
QDate Proximo(const QDate &d) { return ModuloDados ? ModuloDados->ObterProximoDiaUtil(d) : d; }

// Puts the data set into edit mode first when it is only browsing, so callers may write to a
// linked payable without checking its state. The row is left in edit, not posted.
void Escrever(db::Dataset &d, const char *coluna, const QVariant &valor)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
}

// The CFOP list of the date: the length of its codes is decided here, on a real date.
void ReabrirListaDeCFOP(TEdicaoDocFinanceiro &e, const QDate &data)
{
    db::Dataset &l = e.qryCodfis;
    const QStringList sql = l.sql();
    // The length condition is the third line of the list's SQL, index 2, as AbrirConsultas builds
    // it. A shorter statement has no such line to replace and is left alone.
    if (sql.size() < 3)
        return;
    l.close();
    l.setSqlLine(2, QStringLiteral("and LEN(CODFIS)=%1").arg(TamanhoDoCFOPNaData(data.isValid() ? data : Servidor())));
    try {
        l.open();
    } catch (const std::exception &) {
        // A database without the list leaves it closed, as the construction does.
    }
}

// On the receivable side the issue date decides; on the payable side the entry date comes first
// and the issue date stands in for it. An entry of 2 January issued on 30 December therefore uses
// 2 January. With the needed dates blank it is today.
QDate DataDaListaDeCFOP(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    if (e.Receber())
        return Branco(m, "DATAEMI") ? Servidor() : Data(m, "DATAEMI");
    if (!Branco(m, "DATENT"))
        return Data(m, "DATENT");
    return Branco(m, "DATAEMI") ? Servidor() : Data(m, "DATAEMI");
}

void DocfinDATAEMIValidate(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    // Kind 46 copies the issue date into DATSAI in any state of the record; the other kinds get a
    // movement date only while inserting and only when that control is shown.
    if (t == 46) {
        m.fieldByName(QStringLiteral("DATSAI")).setValue(Valor(m, "DATAEMI"));
    } else if (m.state() == db::DatasetState::Insert && e.edtDataMovimento && !e.edtDataMovimento->isHidden()) {
        const char *coluna = e.Receber() ? "DATSAI" : "DATENT";
        const QDate emissao = Data(m, "DATAEMI");
        // A blank issue date gives a null here, which clears the movement date along with it.
        const QVariant movimento = emissao.isValid() ? QVariant(DataDoMovimento(emissao, ServidorComHora())) : QVariant();
        m.fieldByName(QString::fromUtf8(coluna)).setValue(movimento);
        if (t == 11 || t == 12 || t == 15 || t == 16 || t == 27)
            m.fieldByName(QStringLiteral("DATENTTRF")).setValue(movimento);
    }
    if (e.Fiscal.Guia || e.Fiscal.GuiaReduzida)
        ReabrirListaDeCFOP(e, DataDaListaDeCFOP(e));
}

// Fills a blank competence date from the new issue date. One already filled is kept, and under
// PersonalizacaoCliente17 the user is told so, together with the entry or exit date that also
// stays.
void CompetenciaAoMudarEmissao(TEdicaoDocFinanceiro &e)
{
    const ParametrosDoEditor &p = e.Estado.Parametros;
    if (!p.UsarDataDeCompetencia)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!Branco(m, "DATACOMP")) {
        if (!PersonalizacaoCliente17())
            return;
        QString texto = QStringLiteral("A data de competência é %1 e não será alterada com a alteração da data de emissão. Favor verificar.")
                            .arg(Data(m, "DATACOMP").toString(QStringLiteral("dd/MM/yyyy")));
        if (!e.Receber() && !Branco(m, "DATENT") && e.TipoDocumento() != 4)
            texto += QStringLiteral("\r\n A data de entrada também não será alterada.");
        if (e.Receber() && !Branco(m, "DATSAI"))
            texto += QStringLiteral("\r\n A data de saída também não será alterada.");
        MensagemAdvertencia(texto);
        return;
    }
    const Competencia c{p.CompetenciaLivre, p.DiaLimiteDaCompetencia};
    m.fieldByName(QStringLiteral("DATACOMP")).setValue(CompetenciaEmBranco(c, Data(m, "DATAEMI"), Servidor(), Anterior));
}

// Recalculates each withholding's due date from the column its rule names, then the service date
// and the competence date. The competence comes last and reads the DATAEMI already in the record.
void DocfinDATAEMIChange(TEdicaoDocFinanceiro &e)
{
    if (!e.Interativo)
        return;
    db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    const ParametrosDoEditor &p = e.Estado.Parametros;
    for (const VencimentoDaRetencao &v : VencimentosDasRetencoes()) {
        if (!v.Condicao(t, p.RetemISS, p.RetemSestSenatRPA))
            continue;
        // Conjunto opens a data set that was still waiting, so the test of isActive below looks at
        // its state after that.
        db::Dataset *d = e.Conjunto(QString::fromLatin1(v.Conjunto));
        // Only a payable with a value gets a new due date.
        if (!d || !d->isActive() || d->isEmpty() || !(Numero(*d, "VALORLCTO") > 4e-7))
            continue;
        // A rule whose base date is blank leaves the due date already stored untouched.
        const QDate base = Data(m, v.Coluna);
        if (!base.isValid())
            continue;
        Escrever(*d, "DATAVENC", Vencimento(v.Regra, base, v.Dia, Anterior, Proximo));
    }
    if (e.Receber() && (e.Fiscal.Guia || e.Fiscal.GuiaReduzida))
        ReabrirListaDeCFOP(e, Data(m, "DATAEMI"));
    // Setting DATENT for kind 4 raises that field's own change handler, DocfinDATENTChange, which
    // writes DT_EXE_SERV from it; both end on the issue date.
    if (t == 4) {
        m.fieldByName(QStringLiteral("DT_EXE_SERV")).setValue(Valor(m, "DATAEMI"));
        m.fieldByName(QStringLiteral("DATENT")).setValue(Valor(m, "DATAEMI"));
    } else if (t == 1) {
        m.fieldByName(QStringLiteral("DT_EXE_SERV")).setValue(Valor(m, "DATAEMI"));
    }
    CompetenciaAoMudarEmissao(e);
}

void DocfinDATENTChange(TEdicaoDocFinanceiro &e)
{
    if (!e.Interativo)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (e.Fiscal.Guia || e.Fiscal.GuiaReduzida)
        ReabrirListaDeCFOP(e, Data(m, "DATENT"));
    if (e.TipoDocumento() == 4)
        m.fieldByName(QStringLiteral("DT_EXE_SERV")).setValue(Valor(m, "DATENT"));
}

// True while DocfinDATACOMPChange writes its own field. The flag is shared by every open editor,
// which works because field events run one inside another and not side by side.
bool reentrada = false;

// Adjusts a typed competence date to the company's rule. It stands aside when a limit day is
// configured or PersonalizacaoCliente17 applies, and leaves a blank date blank.
void DocfinDATACOMPChange(TEdicaoDocFinanceiro &e)
{
    const ParametrosDoEditor &p = e.Estado.Parametros;
    if (!e.Interativo || p.DiaLimiteDaCompetencia > 0 || PersonalizacaoCliente17() || reentrada)
        return;
    db::Dataset &m = e.TabelaEdicao;
    const QDate competencia = Data(m, "DATACOMP");
    if (!competencia.isValid())
        return;
    // Writing DATACOMP raises this same change event again; with the flag set the nested call
    // returns at its first test instead of adjusting without end.
    TValorTemporario dentro(reentrada, true);
    m.fieldByName(QStringLiteral("DATACOMP")).setValue(AjustarDataDeCompetencia(p.CompetenciaLivre, competencia, Anterior));
}

// Entering and leaving the issue date: a blank one takes today, and a moved one shifts the
// pending due dates by the same days.
class DatasAoEntrarESair : public QObject {
public:
    // The object name is how EstadoDasDatas finds this instance again, and the editor as parent
    // owns it and deletes it.
    DatasAoEntrarESair(TEdicaoDocFinanceiro &e) : QObject(&e), e_(e) { setObjectName(QStringLiteral("DatasAoEntrarESair")); }
    QDate DataemiAoEntrar;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            ExecutarProtegido(&e_, QStringLiteral("TEdicaoDocFinanceiro::edtDataemiEnter"), [this] { edtDataemiEnter(e_); });
        else if (evento->type() == QEvent::FocusOut)
            ExecutarProtegido(&e_, QStringLiteral("TEdicaoDocFinanceiro::edtDataemiExit"), [this] { edtDataemiExit(e_); });
        return QObject::eventFilter(objeto, evento);
    }

private:
    TEdicaoDocFinanceiro &e_;
};

} // namespace datasdodocumento

using namespace datasdodocumento;

// Returns the editor's single state object, created on first request. The search covers direct
// children only, so an editor nested in this window could not lend its own.
DatasAoEntrarESair &EstadoDasDatas(TEdicaoDocFinanceiro &e)
{
    auto *s = e.findChild<DatasAoEntrarESair *>(QStringLiteral("DatasAoEntrarESair"), Qt::FindDirectChildrenOnly);
    return s ? *s : *new DatasAoEntrarESair(e);
}

// Suggests a blank issue date, remembers the value for edtDataemiExit and applies the entry
// defaults. Kinds 8 and 9 are left out altogether, and the parameter NaoInicializaDataemi "S"
// turns off just the suggestion.
void edtDataemiEnter(TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    if (t == 8 || t == 9)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive())
        return;
    if (Branco(m, "DATAEMI") && Parametro("NaoInicializaDataemi").toUpper() != u"S") {
        if (!m.isEditing())
            m.edit();
        const ValoresRetidos &r = Retidos(e);
        // the date and what follows from it (the competence, ...) are the editor's suggestion,
        // not the operator's change: a new document left as it came closes without the question
        // of lost changes
        QStringList antes;
        // The '=' in front tells an empty text from a null: null is stored as "", an empty text as
        // "=". The loop after the write can then see a field that went from null to empty.
        for (int i = 0; i < m.fieldCount(); ++i)
            antes << (m.field(i).isNull() ? QString() : u'=' + m.field(i).asString());
        // The retained date wins when retention is on and holds a valid date; otherwise kind 46
        // starts on yesterday and the rest on today.
        m.fieldByName(QStringLiteral("DATAEMI"))
            .setValue(r.ReterDataemi && r.DataemiRetida.isValid() ? r.DataemiRetida : t == 46 ? Servidor().addDays(-1) : Servidor());
        // Each field that is now filled and differs from the copy is registered as a default. This
        // has to follow the write, since the change handlers have filled the dependent dates by
        // then.
        if (m.state() == db::DatasetState::Insert)
            for (int i = 0; i < m.fieldCount() && i < antes.size(); ++i)
                if (const db::Field &f = m.field(i); !f.isNull() && antes[i] != u'=' + f.asString())
                    e.GuardarValorPadrao(f);
    }
    // Read after the suggestion, so a date that was just filled in counts as the starting point
    // and leaving the field unchanged shifts nothing.
    EstadoDasDatas(e).DataemiAoEntrar = Data(m, "DATAEMI");
    // a stored document only entered into is not changed by its defaults
    if (m.isEditing())
        DefinirPadroesDeEntrada(e);
}

void edtDataemiExit(TEdicaoDocFinanceiro &e)
{
    if (!e.Financeiro())
        return;
    // With retention on, the date left in the field becomes the one suggested for the next blank
    // document.
    if (ValoresRetidos &r = Retidos(e); r.ReterDataemi)
        r.DataemiRetida = Data(e.TabelaEdicao, "DATAEMI");
    DatasAoEntrarESair &s = EstadoDasDatas(e);
    const QDate antes = s.DataemiAoEntrar;
    // Consumed on leaving, so a later exit without a new entry does not measure from an old date.
    s.DataemiAoEntrar = QDate();
    // With 10 March on entry and 13 March on leaving, the pending due dates move three days on;
    // moving the issue back gives a negative count and brings them nearer.
    const int dias = DiasDeDeslocamento(antes, Data(e.TabelaEdicao, "DATAEMI"));
    if (dias != 0 && !PersonalizacaoCliente04())
        DeslocarVencimentos(e, dias);
}

// Shifts the due date of the header and of each instalment by the given days, where SITPGTO is "P"
// and the date is filled. Settled rows and blank dates stay as they are.
void DeslocarVencimentos(TEdicaoDocFinanceiro &e, int dias)
{
    db::Dataset &m = e.TabelaEdicao;
    db::Dataset *vencimentos = e.Vencimentos();
    // A failure part way puts every moved date back, the header's too, and is raised.
    std::vector<std::pair<db::Bookmark, QVariant>> movidas;
    QVariant vencimentoDoMestre;
    bool mestreMovido = false;
    try {
        if (Texto(m, "SITPGTO").toUpper() == u"P" && !Branco(m, "DATAVENC")) {
            vencimentoDoMestre = Valor(m, "DATAVENC");
            Escrever(m, "DATAVENC", Data(m, "DATAVENC").addDays(dias));
            mestreMovido = true;
        }
        if (vencimentos && vencimentos->isActive())
            ParaCadaLinha(*vencimentos, [&](db::Dataset &v) {
                if (Texto(v, "SITPGTO").toUpper() != u"P" || Branco(v, "DATAVENC"))
                    return;
                const QVariant antes = Valor(v, "DATAVENC");
                v.edit();
                v.fieldByName(QStringLiteral("DATAVENC")).setValue(Data(v, "DATAVENC").addDays(dias));
                v.post();
                // Recorded after the post, when the row has its place; the bookmark and the old
                // value are what the rollback below needs to find and restore it.
                movidas.emplace_back(v.bookmark(), antes);
            });
    } catch (...) {
        if (vencimentos)
            for (auto &[marca, antes] : movidas)
                if (vencimentos->bookmarkValid(marca)) {
                    // Each bookmark is checked first, because going to a row that no longer exists
                    // would raise a second error and hide the one being handled.
                    vencimentos->gotoBookmark(marca);
                    vencimentos->edit();
                    vencimentos->fieldByName(QStringLiteral("DATAVENC")).setValue(antes);
                    vencimentos->post();
                }
        if (mestreMovido)
            m.fieldByName(QStringLiteral("DATAVENC")).setValue(vencimentoDoMestre);
        throw;
    }
}

// Gathers the parameters and the four dates of the record into a DatasContabeis and leaves the
// choice to the overload that takes it. Blank dates travel as invalid QDates.
QDate ObterDataContabil(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    DatasContabeis d;
    d.UsarDataDeCompetencia = e.Estado.Parametros.UsarDataDeCompetencia;
    d.ContabilizarPorCompetencia = Parametro("ContabilizarPorCompetência").toUpper() == u"S";
    d.DataContabilProvEntrada = Parametro("DataContabilProvEntrada");
    d.Receber = e.Receber();
    d.Tipo = e.TipoDocumento();
    d.DATACOMP = Data(m, "DATACOMP");
    d.DATENT = Data(m, "DATENT");
    d.DATSAI = Data(m, "DATSAI");
    d.DATAEMI = Data(m, "DATAEMI");
    return ObterDataContabil(d);
}

void RegistrarManipuladoresDasDatas(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinDATAEMIValidate = [editor](db::Field &) { DocfinDATAEMIValidate(*editor); };
    e.Manipuladores.DocfinDATAEMIChange = [editor](db::Field &) { DocfinDATAEMIChange(*editor); };
    e.Manipuladores.DocfinDATENTChange = [editor](db::Field &) { DocfinDATENTChange(*editor); };
    e.Manipuladores.DocfinDATACOMPChange = [editor](db::Field &) { DocfinDATACOMPChange(*editor); };
    for (QWidget *w : {static_cast<QWidget *>(e.edtDataemi), static_cast<QWidget *>(e.edtDATACOMP)})
        if (w)
            w->installEventFilter(&EstadoDasDatas(e));
}

} // namespace sf
