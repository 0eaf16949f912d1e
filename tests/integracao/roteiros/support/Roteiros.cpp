/*
 * Builds the test database and the list of roads that carry a text into a statement, most of them
 * paired with a reference query that binds the value as a parameter. SetUp must have run before
 * Roteiros is called, because the list reads its filter fields from the open connection. Several
 * roads store in filtroDoDialogo_ the filter their window really held, and their references read
 * it back, so executar has to run before referencia for the same text. Window roads recognise a
 * refusal by draining the presenter's messages, which is why they drain once before acting and
 * once after. LerEstado gives the snapshot that callers compare around a run.
 */
#include "platform/db/SqliteProvider.h"
#include "integracao/roteiros/Roteiros.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/consulta/Consulta.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/consulta/EdicaoViews.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/ui/Presenter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace roteiros {

namespace {

const QString kComando = QStringLiteral("select Codigo, Nome, Cidade from Pessoa order by Codigo");

QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Gives the column's values sorted as text, so "10" comes before "2". Road and reference are
// sorted the same way, which means row order is never compared. A closed dataset gives an empty
// list instead of an error.
QStringList coluna(db::Dataset &d, const QString &campo)
{
    QStringList r;
    if (!d.isActive())
        return r;
    for (d.first(); !d.eof(); d.next())
        r << d.fieldByName(campo).asString();
    return ordenadas(r);
}

Saida recusada(const QString &mensagem) { return Saida{true, mensagem, {}}; }

// A statement of the test's own, with values bound by name.
Saida consultar(const QString &sql, const QList<QPair<QString, QVariant>> &valores, const QString &campo = QStringLiteral("Codigo"))
{
    // Any exception, from an unknown parameter to a statement that does not run, comes back as a
    // refused Saida, so callers need no try of their own.
    try {
        db::Dataset q(QStringLiteral("qryReferencia"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        for (const auto &[nome, valor] : valores) {
            db::Param &p = q.paramByName(nome);
            p.setDirection(db::ParamDirection::Input);
            // The type follows the QVariant: a double is bound as a number and a QDateTime as a
            // date. The rest is bound as text, so a typed "12" stays the string "12" unless the
            // caller converts it first.
            if (valor.typeId() == QMetaType::Double)
                p.setType(db::FieldType::Float);
            else if (valor.typeId() == QMetaType::QDateTime)
                p.setType(db::FieldType::DateTime);
            else
                p.setType(db::FieldType::String);
            p.setValue(valor);
        }
        q.open();
        return Saida{false, {}, coluna(q, campo)};
    } catch (const std::exception &e) {
        return recusada(MensagemDaExcecao(e));
    }
}

// The filter over a dataset of the same columns, its values bound as parameters.
std::optional<Saida> filtroParametrizado(const QString &filtro, const std::vector<TInfoCampoFiltro> &campos,
                                         const QString &de, const QString &campo = QStringLiteral("Codigo"))
{
    // The text is turned into a condition and its values are then taken out and bound. A filter
    // that cannot be built is returned as refused, and an empty condition leaves out the where, so
    // all the rows of the source are expected.
    TCondicaoParametrizada c;
    try {
        c = ParametrizarCondicao(MontarFiltroSQL(filtro, campos));
    } catch (const std::exception &e) {
        return recusada(MensagemDaExcecao(e));
    }
    return consultar(QStringLiteral("select ") + campo + QStringLiteral(" from ") + de
                         + (c.texto.isEmpty() ? QString() : QStringLiteral(" where ") + c.texto),
                     c.valores, campo);
}

// Opens the statement only to describe its columns to the filter builder, one entry per field in
// select order. Unlike consultar it lets an exception through.
std::vector<TInfoCampoFiltro> camposDe(const QString &sql)
{
    db::Dataset d(QStringLiteral("qryCampos"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    d.open();
    std::vector<TInfoCampoFiltro> r;
    for (int i = 0; i < d.fieldCount(); ++i)
        r.emplace_back(&d.field(i));
    return r;
}

class ConsultaDePessoas : public TConsulta {
public:
    ConsultaDePessoas()
    {
        // The statement is set before Iniciar, so the window starts with its query already in
        // place.
        qryBase.setSql(kComando);
        Iniciar();
    }
};

void gravarView(const QString &nome, const QString &comando)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("N"), db::FieldType::String, db::ParamDirection::Input)).setValue(nome);
    p.add(db::Param(QStringLiteral("C"), db::FieldType::String, db::ParamDirection::Input)).setValue(comando);
    // Deleting first leaves one row for the name, so each text can reuse "Hostil". Name and
    // statement travel as parameters, so the text reaches the Comando column without becoming part
    // of this insert.
    ModuloDados->Empresa.execute(QStringLiteral("delete from TbViews where Nome = :N"), p);
    ModuloDados->Empresa.execute(QStringLiteral("insert into TbViews(Nome, Comando) values (:N, :C)"), p);
}

// Opens the lookup on the saved view "Hostil", which prepararTexto must have written beforehand. A
// view can be turned down by an exception or by a message to the operator, and both count as a
// refusal.
Saida pelaView(const std::function<QString()> &mensagens)
{
    TConsultaTabela j(nullptr, false, kComando, QStringLiteral("Pessoas"));
    j.Info = QStringList{QStringLiteral("View=Hostil")};
    try {
        j.Inicializar();
    } catch (const std::exception &e) {
        return recusada(MensagemDaExcecao(e));
    }
    const QString m = mensagens();
    if (!m.isEmpty())
        return recusada(m);
    return Saida{false, {}, coluna(*j.ptrPesquisa, QStringLiteral("Codigo"))};
}

// First column of the first row. A statement that fails, finds no row or yields NULL gives an
// empty string, so a dropped table appears as a changed value and not as an error.
QString lerTexto(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    QString r;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return r;
}

}

void Banco::SetUp()
{
    ModuloConectado::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // tables would be created over a connection that may not exist.
    if (HasFatalFailure())
        return;
    // The rows hold quotes, "%", "_", brackets, ";", ":", "--", an empty name and NULLs, so a text
    // whose special characters change meaning on the way tends to select different rows from the
    // bound value.
    Criar(QStringLiteral(
        "CREATE TABLE Pessoa(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(60) COLLATE PTBR_CI_AI NOT NULL,"
        " Cidade VARCHAR(40) COLLATE PTBR_CI_AI, Limite FLOAT, Nascimento DATETIME);"
        "INSERT INTO Pessoa VALUES (1, 'Ana', 'Betim', 10, '1980-01-01 00:00:00'),"
        " (2, 'Ana Bruno', 'Contagem', 20, '1990-02-03 00:00:00'), (3, 'Bruno', 'Itaúna', 30, '2024-01-01 00:00:00'),"
        " (4, 'O''Brien', 'Sabará', 1.5, NULL), (5, '100% Algodão', 'Caeté', 0, '2000-12-31 00:00:00'),"
        " (6, 'a_b', '[x]', -1, NULL), (7, 'José', '--', 12, NULL), (8, 'Zé', 'Belo Horizonte', NULL, NULL),"
        " (9, '[x]', NULL, 100, NULL), (10, 'Ana;Bruno', 'a:b', 2, NULL), (11, '', ' ', NULL, NULL);"
        "CREATE TABLE Sentinela(Valor VARCHAR(20)); INSERT INTO Sentinela VALUES ('intacta');"));
    // The previous handlers are kept before the real ones are registered. In the opposite order
    // TearDown would put back this test's own handlers, and they would leak into the tests that
    // follow.
    antesFiltro_ = DefinirDialogoDeFiltro({});
    antesViews_ = DefinirViewsDaConsulta({});
    RegistrarFiltroEdicao();
    RegistrarViewsDaConsulta();
}

void Banco::TearDown()
{
    DefinirDialogoDeFiltro(antesFiltro_);
    DefinirViewsDaConsulta(antesViews_);
    ModuloConectado::TearDown();
}

Estado Banco::LerEstado()
{
    Estado e;
    // Uses the raw handle of the connection that the windows share, because SQLite counts changes
    // per connection. The total only grows, so a row inserted and then deleted again still shows
    // as a difference.
    sqlite3 *h = db::sqlite::handleOf(ModuloDados->Empresa.session());
    e.mudancas = sqlite3_total_changes64(h);
    sqlite3_stmt *s = nullptr;
    QStringList bancos;
    if (sqlite3_prepare_v2(h, "PRAGMA database_list", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            bancos << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    for (const QString &b : bancos) {
        // Creating or dropping a table is not counted as a row change, so the schema version of
        // each attached database is read as well. It moves forward even when a table is created
        // and dropped again.
        const QByteArray sql = "PRAGMA \"" + b.toUtf8() + "\".schema_version";
        e.esquemas << b + u'=' + lerTexto(h, sql.constData());
    }
    // Reads "intacta/1" while the sentinel is untouched. A second row would give something like
    // "intacta|x/2", and an emptied table gives an empty string, because group_concat over no rows
    // is NULL. The "main." prefix keeps a temporary table of the same name from hiding the real
    // one.
    e.sentinela = lerTexto(h, "select group_concat(Valor, '|') || '/' || count(*) from main.Sentinela");
    return e;
}

// Reading also empties the list, so a second call in a row returns an empty string. Each message
// is therefore seen by one caller only.
QString Banco::Mensagens()
{
    const QString m = presenter.texts().join(u'\n');
    presenter.shown.clear();
    return m;
}

std::vector<Roteiro> Banco::Roteiros()
{
    auto mensagens = [this] { return Mensagens(); };
    const std::vector<TInfoCampoFiltro> campos = camposDe(kComando);
    // Captures the fields by value because the closures in the returned list outlive this
    // function's locals.
    auto porFiltro = [campos](const QString &filtro) { return filtroParametrizado(filtro, campos, QStringLiteral("Pessoa")); };
    auto igualdade = [](const QString &texto) {
        return std::optional<Saida>(consultar(QStringLiteral("select Codigo from Pessoa where Nome = :p"), {{"p", texto}}));
    };
    std::vector<Roteiro> r;

    // 1. The lookup window's search box: Enter in "edtValor" searches the order column.
    r.push_back({QStringLiteral("ConsultaTabela.edtValor"),
                 [mensagens](const QString &texto) {
                     TConsultaTabela j(nullptr, true, kComando, QStringLiteral("Pessoas"));
                     auto *ordem = j.findChild<QComboBox *>(QStringLiteral("cbxCampoDaOrdem"));
                     // The search works on the column chosen as order, so Nome is selected first
                     // to match the column the reference compares.
                     ordem->setCurrentIndex(ordem->findText(QStringLiteral("Nome")));
                     mensagens();
                     auto *valor = j.findChild<QLineEdit *>(QStringLiteral("edtValor"));
                     valor->setText(texto);
                     // setText does not emit textEdited, so the signal is sent by hand as typing
                     // would do, and Enter then runs the search.
                     emit valor->textEdited(texto);
                     QTest::keyClick(valor, Qt::Key_Return);
                     const QString m = mensagens();
                     if (!m.isEmpty())
                         return recusada(m);
                     return Saida{false, {}, coluna(*j.ptrPesquisa, QStringLiteral("Codigo"))};
                 },
                 [](const QString &texto) {
                     // An empty box restricts nothing, so all 11 rows are expected. With text the
                     // comparison is ">=", not "=", because this search also shows the names that
                     // come after the one typed.
                     if (texto.isEmpty())
                         return std::optional<Saida>(consultar(QStringLiteral("select Codigo from Pessoa"), {}));
                     return std::optional<Saida>(consultar(QStringLiteral("select Codigo from Pessoa where Nome >= :p"), {{"p", texto}}));
                 }});

    // 2. The lookup window's filter: "Filtrar..." and the value typed into the filter dialog.
    r.push_back({QStringLiteral("ConsultaTabela.btnFiltrar"),
                 [mensagens, this](const QString &texto) {
                     TConsultaTabela j(nullptr, true, kComando, QStringLiteral("Pessoas"));
                     mensagens();
                     // The click on the filter button below opens a modal dialog, so the runner
                     // that fills it in has to exist beforehand. It writes the text in the row
                     // labelled Nome and presses OK. Any other window is cancelled.
                     ui::ScopedModalRunner corredor([&](QWidget *w) {
                         auto *d = qobject_cast<TFiltroEdicao *>(w);
                         if (!d)
                             return int(ui::ModalResult::Cancel);
                         for (int i = 0; i < d->NumeroDeLinhas(); ++i)
                             if (d->Rotulo(i) == u"Nome")
                                 d->DefinirValor(i, texto);
                         d->btnOK->click();
                         return d->result();
                     });
                     j.btnFiltrar->click();
                     // Keeps the filter as the dialog wrote it, not the raw text, because the
                     // reference has to parse the same string that the window applied.
                     filtroDoDialogo_ = j.TextoDoFiltro;
                     const QString m = mensagens();
                     if (!m.isEmpty())
                         return recusada(m);
                     return Saida{false, {}, coluna(*j.ptrPesquisa, QStringLiteral("Codigo"))};
                 },
                 [porFiltro, this](const QString &) { return porFiltro(filtroDoDialogo_); }});

    // 3. The query window's filter line, run by "Consultar".
    r.push_back({QStringLiteral("Consulta.edtFiltro"),
                 [mensagens, this](const QString &texto) {
                     ConsultaDePessoas j;
                     mensagens();
                     // The text lands inside the filter language, where ";" separates
                     // alternatives. Typing "Ana;Bruno" asks for rows 1 and 3, not for row 10,
                     // whose name is literally "Ana;Bruno". The reference therefore goes through
                     // the filter builder and does not compare the whole text.
                     j.edtFiltro->setPlainText(QStringLiteral("Nome: ") + texto);
                     filtroDoDialogo_ = j.TextoDoFiltro();   // as the editor gives it back
                     j.btnConsultar->click();
                     const QString m = mensagens();
                     if (!m.isEmpty())
                         return recusada(m);
                     return Saida{false, {}, coluna(j.qryBase, QStringLiteral("Codigo"))};
                 },
                 [porFiltro, this](const QString &) { return porFiltro(filtroDoDialogo_); }});

    // 4. The table-in-grid frame's search box (the table-in-grid dialog hosts the same frame).
    r.push_back({QStringLiteral("TabelaEmGrid.edtValor"),
                 [mensagens](const QString &texto) {
                     QWidget dono;
                     dono.setObjectName(QStringLiteral("frmPessoas"));
                     // The frame is a child of dono, which deletes it on leaving the lambda. It
                     // must not be deleted here as well.
                     auto *frame = new TTabelaEmGrid(&dono);
                     frame->Campos = QStringLiteral("Codigo, Nome, Cidade");
                     frame->Abrir(QStringLiteral("Pessoa"), false, QString());
                     mensagens();
                     frame->edtValor->setText(texto);
                     QTest::keyClick(frame->edtValor, Qt::Key_Return);
                     const QString m = mensagens();
                     if (!m.isEmpty())
                         return recusada(m);
                     return Saida{false, {}, coluna(frame->qryEdicao, QStringLiteral("Codigo"))};
                 },
                 [](const QString &texto) {
                     // Text columns by LIKE, "%" and "_" typed acting as wildcards; the key by
                     // number when the text is one.
                     QString sql = QStringLiteral("select Codigo from Pessoa where Nome like :p or Cidade like :p");
                     // The text is wrapped without escaping, so "a_b" becomes "%a_b%" and its "_"
                     // matches any character. Only the binding separates this from the road.
                     QList<QPair<QString, QVariant>> valores{{"p", QString(u'%' + texto + u'%')}};
                     bool ok = false;
                     double n = QLocale().toDouble(texto.trimmed(), &ok);
                     if (!ok)
                         n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
                     if (ok && std::isfinite(n)) {
                         sql += QStringLiteral(" or Codigo = :n");
                         valores.append({QStringLiteral("n"), n});
                     }
                     if (texto.isEmpty())
                         return std::optional<Saida>(consultar(QStringLiteral("select Codigo from Pessoa"), {}));
                     return std::optional<Saida>(consultar(sql, valores));
                 }});

    // 5. The report options window's filter over a listing of a statement, placed on the
    // data form's main query when the report is shown.
    auto pelaTela = [this](TRelatorioFrp &j, const QString &texto, const QString &campo) {
        j.memFiltro->setPlainText(QStringLiteral("Nome: ") + texto);
        // Read back from the editor, which may have normalised line breaks, so the reference
        // starts from what the window will use.
        filtroDoDialogo_ = j.memFiltro->toPlainText();
        Mensagens();
        // "Nenhum registro foi selecionado. Continuar ?" is answered yes: no rows is a result.
        presenter.responder = [](const ui::Message &m) {
            return m.text.startsWith(u"Nenhum registro") ? std::optional<ui::ModalResult>(ui::ModalResult::Yes) : std::nullopt;
        };
        try {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
            // Cleared here and in the catch, so the automatic "yes" cannot answer a question
            // raised by a later road.
            presenter.responder = nullptr;
            QString m = Mensagens();
            // The answered question is still in the drained messages and is not a refusal.
            // Whatever remains once it is removed and the blanks are trimmed is one.
            m.remove(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"));
            if (!m.trimmed().isEmpty())
                return recusada(m);
            // The rows are read from the query of the report window while tela still owns it. No
            // window or no main query counts as a refusal.
            db::Dataset *q = tela ? tela->QueryPrincipal() : nullptr;
            return q ? Saida{false, {}, coluna(*q, campo)} : recusada(QStringLiteral("sem tela"));
        } catch (const std::exception &e) {
            presenter.responder = nullptr;
            return recusada(MensagemDaExcecao(e));
        }
    };
    r.push_back({QStringLiteral("RelatorioFrp.memFiltro"),
                 [pelaTela](const QString &texto) {
                     std::unique_ptr<TRelatorioFrp> j(CriarListaBaseFr2(QStringLiteral("Pessoas"), kComando));
                     return pelaTela(*j, texto, QStringLiteral("Codigo"));
                 },
                 [porFiltro, this](const QString &) { return porFiltro(filtroDoDialogo_); }});

    // 6. The generic listing of a dataset: rows copied into #Lista once, then filtered by
    // their captions.
    auto lista = std::make_shared<std::unique_ptr<TRelatorioFrp>>();
    // The three lambdas share one slot through the shared_ptr, and preparar fills it. Running this
    // road before preparar would dereference a null listing. Unlike the road above, the same
    // listing then serves all the texts.
    r.push_back({QStringLiteral("ListagemGenerica.#Lista"),
                 [pelaTela, lista](const QString &texto) { return pelaTela(**lista, texto, QStringLiteral("Coluna1")); },
                 [this, lista](const QString &) {
                     // The fields come from the listing itself and not from Pessoa, because its
                     // filter knows the columns of #Lista.
                     return filtroParametrizado(filtroDoDialogo_, (*lista)->CamposDoFiltro, QStringLiteral("#Lista"),
                                                QStringLiteral("Coluna1"));
                 },
                 [lista] {
                     // This dataset closes at the end of the block, so the later filters work only
                     // on the copied rows.
                     db::Dataset pessoas(QStringLiteral("qryPessoas"));
                     pessoas.setConnection(&ModuloDados->Empresa);
                     pessoas.setSql(kComando);
                     pessoas.open();
                     lista->reset(CriarListaFr2(QStringLiteral("Pessoas"), pessoas));
                 }});

    // 7. A lookup control's typed key, passed to the shared lookup module's statements.
    r.push_back({QStringLiteral("PassarParametrosDeConsulta"),
                 [](const QString &texto) {
                     try {
                         db::Dataset q(QStringLiteral("qryPesquisa"));
                         q.setConnection(&ModuloDados->Empresa);
                         // The same text is offered to the name and to the key. The reference
                         // binds it to Nome alone, so the two agree only when the key half adds no
                         // row of its own.
                         q.setSql(QStringLiteral("select Codigo from Pessoa where Nome=:CNS_STRING or Codigo=:CNS_INTEGER"));
                         PassarParametrosDeConsulta(q, texto);
                         q.open();
                         return Saida{false, {}, coluna(q, QStringLiteral("Codigo"))};
                     } catch (const std::exception &e) {
                         return recusada(MensagemDaExcecao(e));
                     }
                 },
                 igualdade});

    // 8. A value as the literal of a field: text, number and date columns.
    r.push_back({QStringLiteral("FormatarValorSQL"),
                 [](const QString &texto) {
                     Saida s;
                     db::Dataset d(QStringLiteral("qryCampos"));
                     d.setConnection(&ModuloDados->Empresa);
                     d.setSql(QStringLiteral("select Codigo, Nome, Limite, Nascimento from Pessoa"));
                     d.open();
                     // Each column gives one line, such as "Nome:1". A refusal for one column is
                     // written into its line and the others are still tried, so this road does not
                     // return a refused Saida for them.
                     for (const char *campo : {"Nome", "Limite", "Nascimento"}) {
                         QString literal;
                         try {
                             literal = FormatarValorSQL(d, QString::fromLatin1(campo), texto);
                         } catch (const EErro &) {
                             s.linhas << QString::fromLatin1(campo) + QStringLiteral(":recusado");
                             continue;
                         }
                         // Both values go in one arg call, which replaces the markers in a single
                         // pass, so a "%1" or "%2" inside the text's literal is left as it is.
                         const Saida r = consultar(QStringLiteral("select Codigo from Pessoa where %1 = %2").arg(QString::fromLatin1(campo), literal), {});
                         s.linhas << QString::fromLatin1(campo) + u':' + (r.recusada ? QStringLiteral("erro") : r.linhas.join(u','));
                     }
                     return s;
                 },
                 [](const QString &texto) {
                     Saida s;
                     QString t = texto;
                     // The expected name loses its trailing blanks and control characters and is
                     // then cut to 60 characters, the declared width of Nome. "Ana" followed by a
                     // space and a tab therefore finds row 1.
                     while (!t.isEmpty() && t.back().unicode() <= u' ')
                         t.chop(1);
                     const Saida nome = consultar(QStringLiteral("select Codigo from Pessoa where Nome = :p"), {{"p", t.left(60)}});
                     s.linhas << QStringLiteral("Nome:") + (nome.recusada ? QStringLiteral("erro") : nome.linhas.join(u','));
                     QString n = texto.trimmed();
                     // A decimal comma is taken as a point, so "1,5" finds row 4, whose Limite is
                     // 1.5. An empty text means 0 and finds row 5. A form outside the pattern,
                     // such as "1e3", is expected to be refused.
                     n.replace(u',', u'.');
                     static const QRegularExpression numero(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
                     if (n.isEmpty())
                         n = QStringLiteral("0");
                     if (!numero.match(n).hasMatch()) {
                         s.linhas << QStringLiteral("Limite:recusado");
                     } else {
                         const Saida l = consultar(QStringLiteral("select Codigo from Pessoa where Limite = :p"), {{"p", n.toDouble()}});
                         s.linhas << QStringLiteral("Limite:") + (l.recusada ? QStringLiteral("erro") : l.linhas.join(u','));
                     }
                     const QDateTime data = db::parseDateTimeText(texto.trimmed());
                     // Only the day counts: the time is dropped and midnight is compared. For a
                     // text that is not a date the expected line is "Nascimento:" with no rows,
                     // not a refusal.
                     const Saida dt = data.isValid()
                                          ? consultar(QStringLiteral("select Codigo from Pessoa where Nascimento = :p"), {{"p", QDateTime(data.date().startOfDay())}})
                                          : Saida{};
                     s.linhas << QStringLiteral("Nascimento:") + (dt.recusada ? QStringLiteral("erro") : dt.linhas.join(u','));
                     return std::optional<Saida>(s);
                 }});

    // 9. A text as a string literal, for equality and for LIKE.
    r.push_back({QStringLiteral("TextoParaLiteralSQL"),
                 [](const QString &texto) {
                     Saida s;
                     // The literal is tried under both operators because a "%" or "_" in the text
                     // is plain under "=" and a wildcard under like. One line is kept for each.
                     for (const char *op : {"=", "like"}) {
                         const Saida r = consultar(QStringLiteral("select Codigo from Pessoa where Nome %1 %2").arg(QString::fromLatin1(op), TextoParaLiteralSQL(texto)), {});
                         s.linhas << QString::fromLatin1(op) + u':' + (r.recusada ? QStringLiteral("erro") : r.linhas.join(u','));
                     }
                     return s;
                 },
                 [](const QString &texto) {
                     Saida s;
                     for (const char *op : {"=", "like"}) {
                         const Saida r = consultar(QStringLiteral("select Codigo from Pessoa where Nome %1 :p").arg(QString::fromLatin1(op)), {{"p", texto}});
                         s.linhas << QString::fromLatin1(op) + u':' + (r.recusada ? QStringLiteral("erro") : r.linhas.join(u','));
                     }
                     return std::optional<Saida>(s);
                 }});

    // 10. A name pasted into a statement: refused, or a column of the table.
    r.push_back({QStringLiteral("QuotarIdentificador"),
                 [](const QString &texto) {
                     QString nome;
                     // Only EErro is turned into a refusal here. A name that passes the quoting
                     // but fails in the statement is refused by consultar instead.
                     try {
                         nome = QuotarIdentificador(texto);
                     } catch (const EErro &e) {
                         return recusada(e.Mensagem());
                     }
                     return consultar(QStringLiteral("select Codigo from Pessoa where %1 is not null").arg(nome), {});
                 },
                 [](const QString &texto) {
                     // Letter case is ignored, so "cidade" expects ten rows, all but row 9, whose
                     // Cidade is NULL. The names listed are the five columns of Pessoa, and a
                     // column added to the table has to be added here too.
                     for (const char *c : {"Codigo", "Nome", "Cidade", "Limite", "Nascimento"})
                         if (texto.compare(QString::fromLatin1(c), Qt::CaseInsensitive) == 0)
                             return std::optional<Saida>(consultar(QStringLiteral("select Codigo from Pessoa where %1 is not null").arg(QString::fromLatin1(c)), {}));
                     // Any other text is expected to be refused, so if the road shows rows for it,
                     // the comparison reports a changed meaning.
                     return std::optional<Saida>(recusada(QStringLiteral("não é uma coluna")));
                 }});

    // 11. The search text and order placed on a statement's markers.
    r.push_back({QStringLiteral("AdicionarFiltroEOrdem"),
                 [](const QString &texto) {
                     db::Dataset d(QStringLiteral("qryBusca"));
                     d.setConnection(&ModuloDados->Empresa);
                     d.setSql(QStringLiteral("select Nome, Cidade from Pessoa"));
                     try {
                         d.open();
                         // The dataset is open when it is passed in, and is closed before the
                         // resulting statement replaces the first one. An error in either run
                         // counts as a refusal.
                         const QString sql = AdicionarFiltroEOrdem(d, texto, QStringLiteral("Nome"));
                         d.close();
                         d.setSql(sql);
                         d.open();
                         return Saida{false, {}, coluna(d, QStringLiteral("Nome"))};
                     } catch (const std::exception &e) {
                         return recusada(MensagemDaExcecao(e));
                     }
                 },
                 [](const QString &texto) {
                     if (texto.isEmpty())
                         return std::optional<Saida>(consultar(QStringLiteral("select Nome from Pessoa"), {}, QStringLiteral("Nome")));
                     // The match is by beginning and covers both columns. "Be" gives Ana and Zé,
                     // through the cities Betim and Belo Horizonte, although neither name starts
                     // that way.
                     return std::optional<Saida>(consultar(QStringLiteral("select Nome from Pessoa where Nome like :p or Cidade like :p"),
                                                           {{"p", QString(texto + u'%')}}, QStringLiteral("Nome")));
                 }});

    // 12. A saved view whose statement holds the text as a literal, run by the lookup.
    r.push_back({QStringLiteral("TbViews.literal"), [mensagens](const QString &) { return pelaView(mensagens); }, igualdade, {},
                 [](const QString &texto) {
                     // The text enters the view as a literal, so its meaning is that of a bound
                     // equality. The road ignores its argument and reads only this saved row, so
                     // prepararTexto must run again for every text.
                     gravarView(QStringLiteral("Hostil"), QStringLiteral("select Codigo, Nome from Pessoa where Nome = ") + TextoParaLiteralSQL(texto));
                 }});

    // 13. A saved view's statement that the operator wrote: only its check stands between it
    // and every other operator's lookup.
    r.push_back({QStringLiteral("TbViews.comando"), [mensagens](const QString &) { return pelaView(mensagens); }, {}, {},
                 [](const QString &texto) {
                     // The text is the condition itself, with no quoting at all, so there is no
                     // bound value to compare with. Only the unchanged state and the survival of
                     // the program are judged.
                     gravarView(QStringLiteral("Hostil"), QStringLiteral("select Codigo, Nome from Pessoa where ") + texto);
                 }});
    // Each call builds a new list with its own empty listing slot, so preparar has to be run on
    // the very list whose roads are executed. The closures hold this fixture and must not be used
    // after its test ends.
    return r;
}

}
