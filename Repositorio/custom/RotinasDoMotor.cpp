// Routines of the customisation: their script text, the events of the engine's controls,
// copies and deletions with all that belongs to them.
#include "Repositorio/custom/RotinasDoMotor.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ParametrosDeConsulta.h"
#include "Repositorio/custom/PastasDoRepositorio.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/imagens/ImagemEditar.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QVariantMap>
#include <utility>

namespace {

// Ends the lines of generated headers and templates; ConstruirScript compares two characters
// against it, so its length matters there.
const QString QuebraDeLinhaDoScript = QStringLiteral("\r\n");
// Must match, character for character, the end of the second line of StoredProcedureBase and
// ViewBase. ConstruirScript searches for it to find where the header stops, and stored sources
// carry it too, so a changed text would no longer be found in them.
const QString MarcadorDoCodigo = QStringLiteral("/*Não alterar o código até esta linha inclusive*/");
// The same agreement holds with the first line of TriggerBase and FunctionBase.
const QString MarcadorDaLinha = QStringLiteral("/*Não alterar esta linha*/");
const QString SufixoDasDimensoes = QStringLiteral("LibCamposAgregados");

// These four kinds share the procedure template, the header layout and the catalogue kind. The
// comparison is exact, accents and case included.
bool EhProcedimentoSQL(const QString &tipo)
{
    return tipo == u"Procedimento" || tipo == u"Cálculo" || tipo == u"Validação" || tipo == u"Propagação";
}

bool EhTipoDeTela(const QString &tipo)
{
    return tipo == u"Edição" || tipo == u"Tela" || tipo == u"Relatório";
}

// A missing column and a null one both read as empty text; callers cannot tell them apart.
QString TextoDaColunaDaRotina(const db::Dataset &dados, const QString &nome)
{
    const db::Field *f = dados.findField(nome);
    return f && !f->isNull() ? f->asString() : QString();
}

// The last line gets its break too, so a header can be joined directly to the body that follows.
QString ComQuebras(const QStringList &linhas)
{
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QuebraDeLinhaDoScript;
    return texto;
}

// The template of a blank source and the text after which the user's part begins.
struct TTipoDeScript {
    // Null when the kind has no template. Otherwise it points at a function-local static list,
    // which lives as long as the program, so copies of this struct may hold it freely.
    const QStringList *modelo = nullptr;
    QString marcador;
};

// Chooses by language first, then by kind or table. The marker returned here and the lines
// MontarCabecalhoDoScript writes for the same routine must cover the same stretch of text, or
// ConstruirScript would repeat or lose part of the header.
TTipoDeScript TipoDeScript(const QString &linguagem, const QString &tipo, const QString &tabela)
{
    // Pascal without a table is a whole unit, whose header ends at its first ";". With a table it
    // is a bare begin/end block: no marker, and no header either.
    if (linguagem == u"Pascal")
        return tabela.trimmed().isEmpty() ? TTipoDeScript{&TLibCamposAgregados::UnitAutoEdicaoBase(), QStringLiteral(";")}
                                          : TTipoDeScript{&TLibCamposAgregados::PascalBase(), QString()};
    if (linguagem == u"VCL")
        return EhTipoDeTela(tipo) ? TTipoDeScript{&TLibCamposAgregados::UnitAutoEdicaoBase(), QStringLiteral(";")} : TTipoDeScript{};
    if (linguagem == u"SQL") {
        if (EhProcedimentoSQL(tipo))
            return {&TLibCamposAgregados::StoredProcedureBase(), MarcadorDoCodigo};
        if (tipo == u"Gatilho")
            return {&TLibCamposAgregados::TriggerBase(), MarcadorDaLinha};
        if (tipo == u"Função")
            return {&TLibCamposAgregados::FunctionBase(), MarcadorDaLinha};
        if (tipo == u"Vista")
            return {&TLibCamposAgregados::ViewBase(), MarcadorDoCodigo};
    }
    // Any other combination has neither template nor marker: a blank source stays blank and
    // nothing is cut from it.
    return {};
}

// A row being inserted counts although the dataset may still be empty. DuplicarPrgAgr depends on
// this, as it builds the copy's script before posting the row.
bool TemLinhaDaRotina(const db::Dataset *dados)
{
    return dados && dados->isActive() && (!dados->isEmpty() || dados->state() == db::DatasetState::Insert);
}

// The option row of a screen's stored sizes, named as the engine names it for the window the
// routine makes; empty for a name no window can have.
QString IdentificadorDasDimensoesDaRotina(const QString &nome)
{
    // The name is made valid, reduced to its base name and made valid again. An EErro on the way
    // gives an empty result, which copying and deleting take as "no size row to touch".
    try {
        const QString janela = CriarIdentificadorValido(nullptr, ObterNomeBase(CriarIdentificadorValido(nullptr, nome)));
        return janela.isEmpty() ? QString() : janela + SufixoDasDimensoes;
    } catch (const EErro &) {
        return {};
    }
}

// Runs one statement with its values bound by name; the names in `valores` have to match the
// placeholders in `sql`.
void ExecutarComParametros(db::Connection &conexao, const QString &sql, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Params parametros;
    for (const auto &[nome, valor] : valores)
        parametros.add(db::Param(nome)).setValue(valor);
    conexao.execute(sql, parametros);
}

// Reads the first column of the first row; a query that returns no row counts as 0.
int ContarComParametros(db::Connection &conexao, const QString &sql, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Dataset q(QStringLiteral("qryContagem"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&conexao);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

// Changes a key that is already there and never adds one: a column absent from the row is passed
// over silently. Case is ignored because the catalogue may spell a column differently from the
// literals used here.
void DefinirValorDaColuna(QVariantMap &linha, const QString &coluna, const QVariant &valor)
{
    for (auto it = linha.begin(); it != linha.end(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0) {
            it.value() = valor;
            return;
        }
}

// An absent column gives an invalid QVariant, which is null, so CopiarLinhasDaTabela leaves it out
// of the insert.
QVariant LerValorDaColuna(const QVariantMap &linha, const QString &coluna)
{
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// A column the database fills by itself: the row stamp.
bool EhCarimboDaLinha(const db::ColumnInfo &coluna)
{
    // Trimmed and uppercased first, so " rowversion" is recognised as well.
    const QString tipo = coluna.declaredType.trimmed().toUpper();
    return tipo == u"TIMESTAMP" || tipo == u"ROWVERSION";
}

// Inserts a copy of each row of `tabela` that `condicao` selects (ordered by `ordem`), with
// the columns `ajustar` changes; null columns take their defaults, and the identity and the
// row stamp are the database's. Returns the number of rows copied.
int CopiarLinhasDaTabela(db::Connection &conexao, const QString &tabela, const QString &condicao, const QString &ordem,
                 const QList<std::pair<QString, QVariant>> &valores, const std::function<void(QVariantMap &)> &ajustar)
{
    // `colunas`, `nomes` and the fields of the select run in the same order; the loops below pair
    // them by index, so a column added to one must be added to all.
    QStringList colunas;
    for (const db::ColumnInfo &coluna : conexao.catalog().columns(tabela))
        if (!coluna.identity && !EhCarimboDaLinha(coluna))
            colunas << coluna.name;
    // A table unknown to the catalogue shows up here as one without columns to copy.
    if (colunas.isEmpty())
        LevantarErro(QStringLiteral("Tabela '%1' não foi encontrada").arg(tabela));
    QStringList nomes;
    for (const QString &coluna : colunas)
        nomes << QuotarIdentificador(coluna);
    // `condicao` and `ordem` enter the SQL as written, while the values they refer to travel as
    // parameters through `valores`.
    db::Dataset origem(QStringLiteral("qryCopiaDe") + tabela);
    origem.setLockType(db::LockType::ReadOnly);
    origem.setConnection(&conexao);
    origem.setSql(QStringLiteral("select ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                  QuotarIdentificador(tabela) + QStringLiteral(" where ") + condicao +
                  (ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem));
    for (const auto &[nome, valor] : valores)
        origem.paramByName(nome).setValue(valor);
    origem.open();
    int copiadas = 0;
    for (origem.first(); !origem.eof(); origem.next()) {
        // The row is held by column name so that `ajustar` can change a key without knowing its
        // position.
        QVariantMap linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha.insert(colunas[i], origem.field(i).value());
        if (ajustar)
            ajustar(linha);
        QStringList escritas, marcas;
        db::Params parametros;
        for (int i = 0; i < colunas.size(); ++i) {
            // Null columns are left out rather than written as null, which lets the table's
            // defaults apply. The placeholder keeps the column's index: with three columns and the
            // second null, the insert names the first and third with :p0 and :p2. The gap does no
            // harm, since names and placeholders are appended together.
            const QVariant valor = LerValorDaColuna(linha, colunas[i]);
            if (valor.isNull())
                continue;
            const QString marca = QStringLiteral("p") + QString::number(i);
            escritas << nomes[i];
            marcas << u':' + marca;
            parametros.add(db::Param(marca)).setValue(valor);
        }
        conexao.execute(QStringLiteral("insert into ") + QuotarIdentificador(tabela) + QStringLiteral(" (") +
                            escritas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                            marcas.join(QStringLiteral(", ")) + u')',
                        parametros);
        ++copiadas;
    }
    return copiadas;
}

// A new report number from the reports' own numbering, inside the caller's transaction.
int ProximoNumeroDoRelger(db::Connection &conexao)
{
    db::Dataset numeracao(QStringLiteral("stpBuscaNumeracao"));
    numeracao.setConnection(&conexao);
    numeracao.setProcedureName(QStringLiteral("PrxNumRELGER;1"));
    // The output parameter is declared before prepare(), then read back by name after the call.
    numeracao.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
    numeracao.prepare();
    numeracao.execProc();
    const db::Param *numero = numeracao.findParam(QStringLiteral("NUMERO"));
    // An absent, null or non-positive number stops the copy here, before any report row is
    // written; the exception also keeps DuplicarPrgAgr from reaching its commit.
    if (!numero || numero->isNull() || numero->asInteger() < 1)
        throw EErro(QStringLiteral("O procedimento de numeração não devolveu o número do relatório"));
    return numero->asInteger();
}

// The catalogue's kinds of an SQL routine's object.
QStringList TiposNoCatalogo(const QString &tipo)
{
    // The codes are those of the xtype column in sysobjects. A function may be scalar, inline or
    // table-valued depending on the source its user wrote, hence three codes for one kind. An
    // empty list means that the kind has no database object.
    if (EhProcedimentoSQL(tipo))
        return {QStringLiteral("P")};
    if (tipo == u"Função")
        return {QStringLiteral("FN"), QStringLiteral("IF"), QStringLiteral("TF")};
    if (tipo == u"Gatilho")
        return {QStringLiteral("TR")};
    if (tipo == u"Vista")
        return {QStringLiteral("V")};
    return {};
}

bool EhSQLite(const db::Connection &conexao)
{
    return conexao.dialect().name().compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0;
}

// After the routine's rows are gone: its object, only when the database holds one of that
// name and kind (a table or an audit trigger of the same name is never the routine's).
void ExcluirObjetoDaRotina(const QString &nome, const QString &tipo, db::Connection &conexao)
{
    // Kinds without an object, and kinds this database cannot hold, end here without a query and
    // without an error.
    const QStringList tipos = TiposNoCatalogo(tipo);
    if (tipos.isEmpty() || !TLibCamposAgregados::ObjetoDaRotinaSuportado(tipo, conexao))
        return;
    QStringList literais;
    for (const QString &t : tipos)
        literais << TextoParaLiteralSQL(t);
    // Both name and kind must match. For "Função" the list holds FN, IF and TF, so a view or a
    // table with the routine's name counts 0 and stays.
    const int existe = ContarComParametros(conexao,
                              QStringLiteral("select count(*) from sysobjects where name=:nome and xtype in (") +
                                  literais.join(u',') + u')',
                              {{QStringLiteral("nome"), nome}});
    if (existe > 0)
        ExcluirObjetoSQL(nome, tipo, conexao);
}

// The static is created on first use, so installing the editor does not depend on the order in
// which files are initialised. The reference lets DefinirEditorDeCodigoPascal replace it in place.
TAbrirEditorDeCodigoPascal &EditorDeCodigoPascal()
{
    static TAbrirEditorDeCodigoPascal abrir;
    return abrir;
}

}

TAbrirEditorDeCodigoPascal DefinirEditorDeCodigoPascal(TAbrirEditorDeCodigoPascal abrir)
{
    // Hands back the previous editor, so a caller can install its own for a while and restore the
    // old one. Passing an empty function leaves none installed.
    return std::exchange(EditorDeCodigoPascal(), std::move(abrir));
}

const QStringList &TLibCamposAgregados::StoredProcedureBase()
{
    static const QStringList linhas{QStringLiteral("CREATE PROCEDURE dbo.[<nome>]"),
                                    QStringLiteral("AS /*Não alterar o código até esta linha inclusive*/"),
                                    QString(),
                                    QStringLiteral("/*DECLARE*/"),
                                    QString(),
                                    QStringLiteral("BEGIN"),
                                    QStringLiteral("SET ANSI_NULLS ON"),
                                    QStringLiteral("SET NOCOUNT ON"),
                                    QString(),
                                    QStringLiteral("/*Seu código aqui*/"),
                                    QString(),
                                    QStringLiteral("END"),
                                    QStringLiteral("/*Não incluir o comando GO*/")};
    return linhas;
}

const QStringList &TLibCamposAgregados::TriggerBase()
{
    static const QStringList linhas{QStringLiteral("CREATE TRIGGER [<nome>] ON [<tabela>]  /*Não alterar esta linha*/"),
                                    QStringLiteral("FOR INSERT,UPDATE,DELETE"),
                                    QStringLiteral("AS"),
                                    QString(),
                                    QStringLiteral("/*DECLARE*/"),
                                    QString(),
                                    QStringLiteral("BEGIN"),
                                    QStringLiteral("SET ANSI_NULLS ON"),
                                    QStringLiteral("SET NOCOUNT ON"),
                                    QString(),
                                    QStringLiteral("/* Seu código aqui */"),
                                    QString(),
                                    QStringLiteral("END"),
                                    QStringLiteral("/*Não incluir o comando GO*/")};
    return linhas;
}

const QStringList &TLibCamposAgregados::FunctionBase()
{
    static const QStringList linhas{QStringLiteral("CREATE FUNCTION dbo.[<nome>] /*Não alterar esta linha*/"),
                                    QStringLiteral("() /*declara os parâmetros aqui*/"),
                                    QStringLiteral("RETURNS int"),
                                    QStringLiteral("AS"),
                                    QStringLiteral("BEGIN"),
                                    QStringLiteral("/*DECLARE*/"),
                                    QString(),
                                    QStringLiteral("/*Seu código aqui*/"),
                                    QString(),
                                    QStringLiteral("RETURN 0"),
                                    QStringLiteral("END"),
                                    QStringLiteral("/*Não incluir o comando GO*/")};
    return linhas;
}

// Both header lines are used by index, and the marker stands at the end of the second.
const QStringList &TLibCamposAgregados::ViewBase()
{
    static const QStringList linhas{QStringLiteral("CREATE VIEW dbo.[<nome>]"),
                                    QStringLiteral("AS  /*Não alterar o código até esta linha inclusive*/"),
                                    QString(),
                                    QStringLiteral("select NULL as InserirComandoAqui"),
                                    QString(),
                                    QStringLiteral("/*Não incluir o comando GO*/")};
    return linhas;
}

// Has no placeholder and no marker: this text is used as it stands.
const QStringList &TLibCamposAgregados::PascalBase()
{
    static const QStringList linhas{QStringLiteral("begin"), QStringLiteral("end;")};
    return linhas;
}

// The first line exists to be cut at its ";" and replaced by the "Unit" line that
// MontarCabecalhoDoScript writes. The text after it must therefore not precede a ";" of the unit
// line.
const QStringList &TLibCamposAgregados::UnitAutoEdicaoBase()
{
    static const QStringList linhas{QStringLiteral("unit <nome>;"), QStringLiteral("//") + QString(77, u'-'),
                                    QStringLiteral("end.")};
    return linhas;
}

// Puts a freshly built header in front of the user's part of the source. With the name "Novo", a
// unit "unit Velho;\r\nbegin" has its marker at 10; the cut moves to 11, then to 13 past the line
// break, and the result is "Unit Novo;\r\nbegin". This is how a copied or renamed routine gets its
// new name without its body being touched.
QString TLibCamposAgregados::ConstruirScript(db::Dataset *rotina, db::Dataset *parametros, const QString &fonte,
                                             QStringList *completar, QObject *entidade)
{
    if (!TemLinhaDaRotina(rotina))
        LevantarErro();
    // A source passed in wins over the stored one; an empty one means "take the Fonte column".
    QString texto = fonte.isEmpty() ? TextoDaColunaDaRotina(*rotina, QStringLiteral("Fonte")) : fonte;
    const TTipoDeScript tipo = TipoDeScript(TextoDaColunaDaRotina(*rotina, QStringLiteral("Linguagem")),
                                            TextoDaColunaDaRotina(*rotina, QStringLiteral("Tipo")),
                                            TextoDaColunaDaRotina(*rotina, QStringLiteral("Tabela")));
    // A source of nothing but blanks counts as new. The template's own header lines are then cut
    // below like those of any other source.
    if (tipo.modelo && texto.trimmed().isEmpty())
        texto = ComQuebras(*tipo.modelo);
    // Built from the row's current values, so Nome, Linguagem, Tipo and Tabela must be set before
    // this call.
    const QString cabecalho = MontarCabecalhoDoScript(rotina, parametros, texto, completar, entidade);
    // The first occurrence counts. Without a marker nothing is cut and the whole text follows the
    // header, which is empty for a Pascal block bound to a table.
    const qsizetype marcador = tipo.marcador.isEmpty() ? -1 : texto.indexOf(tipo.marcador);
    if (marcador < 0)
        return cabecalho + texto;
    // The line break that ends the marker's line belongs to the header, whatever its form; a
    // marker that ends no line loses nothing of what follows it.
    qsizetype resto = marcador + tipo.marcador.size();
    // mid() accepts a position at the end of the text, so a source that stops right at its marker
    // gives an empty remainder.
    if (texto.mid(resto, 2) == QuebraDeLinhaDoScript)
        resto += 2;
    else if (resto < texto.size() && (texto.at(resto) == u'\n' || texto.at(resto) == u'\r'))
        ++resto;
    return cabecalho + texto.mid(resto);
}

// Gives "@name type": Campo "Valor" of Tabela "Itens" starts as "@ValorEmItens". Output parameters
// are only reported through `saida`; the second "@" and the word "output" are added by
// MontarCabecalhoDoScript.
QString TLibCamposAgregados::DeclaracaoDoParametro(db::Dataset &parametro, bool &saida)
{
    const QString tabela = TextoDaColunaDaRotina(parametro, QStringLiteral("Tabela"));
    const QString campo = TextoDaColunaDaRotina(parametro, QStringLiteral("Campo"));
    saida = TextoDaColunaDaRotina(parametro, QStringLiteral("Tipo")) == u"Saída";
    return u'@' + ObterNomeDeParametroDeConsulta(tabela, campo) + u' ' + ObterTipoSQLDoCampo(tabela, campo);
}

// Returns the lines that ConstruirScript puts in place of the old header, and fills `completar`,
// when given, with the parameters for code completion. Kinds that match no branch get an empty
// header.
QString TLibCamposAgregados::MontarCabecalhoDoScript(db::Dataset *rotina, db::Dataset *parametros, const QString &,
                                                     QStringList *completar, QObject *)
{
    if (!TemLinhaDaRotina(rotina))
        LevantarErro();
    const QString nome = TextoDaColunaDaRotina(*rotina, QStringLiteral("Nome"));
    const QString linguagem = TextoDaColunaDaRotina(*rotina, QStringLiteral("Linguagem"));
    const QString tipo = TextoDaColunaDaRotina(*rotina, QStringLiteral("Tipo"));
    const QString tabela = TextoDaColunaDaRotina(*rotina, QStringLiteral("Tabela"));
    // Takes its line by value because the templates are shared constants that must keep their
    // placeholders.
    auto preencher = [&](QString linha) {
        linha.replace(QStringLiteral("<nome>"), nome);
        linha.replace(QStringLiteral("<tabela>"), tabela);
        return linha;
    };
    auto oferecer = [completar](const QString &nomeDoParametro) {
        if (completar)
            completar->append(nomeDoParametro);
    };

    QStringList linhas;
    if (linguagem == u"SQL" && EhProcedimentoSQL(tipo)) {
        linhas << preencher(StoredProcedureBase().at(0)) << QString();
        // "Cálculo" and "Validação" work on a record, so they receive its key and return a message
        // with its type; "Cálculo" also learns which field is changing. "Procedimento" and
        // "Propagação" start directly with the table parameters. The fixed ones come first in the
        // signature.
        const bool comRegistro = tipo == u"Cálculo" || tipo == u"Validação";
        if (comRegistro) {
            linhas << QStringLiteral("@id integer, /* Chave do registro sendo editado, caso nulo indica uma inclusão */");
            oferecer(QStringLiteral("@id"));
        }
        if (tipo == u"Cálculo") {
            linhas << QStringLiteral("@campo varchar(62), /* Nome do campo que está sendo alterado */");
            oferecer(QStringLiteral("@campo"));
        }
        if (comRegistro) {
            linhas << QStringLiteral("@@msg varchar(1000) output, /* Mensagem ao usuário */")
                   << QStringLiteral("@@tipoMsg varchar(1) output, /* 'E' para erro ou 'A' para advertência */");
            oferecer(QStringLiteral("@@msg"));
            oferecer(QStringLiteral("@@tipoMsg"));
        }
        QStringList declaracoes;
        if (parametros && parametros->isActive() && !parametros->isEmpty()) {
            // The walk moves the caller's cursor, so its place is kept and restored afterwards if
            // the bookmark is still valid.
            const db::Bookmark onde = parametros->bookmark();
            for (parametros->first(); !parametros->eof(); parametros->next()) {
                bool saida = false;
                const QString declaracao = DeclaracaoDoParametro(*parametros, saida);
                // Completion gets the declaration without "output", while the header needs it.
                oferecer(saida ? u'@' + declaracao : declaracao);
                declaracoes << (saida ? u'@' + declaracao + QStringLiteral(" output") : declaracao);
            }
            if (parametros->bookmarkValid(onde))
                parametros->gotoBookmark(onde);
        }
        for (qsizetype i = 0; i < declaracoes.size(); ++i)
            linhas << declaracoes[i] + (i + 1 < declaracoes.size() ? QStringLiteral(",") : QString());
        // Without table parameters the last declaration ends the list.
        if (declaracoes.isEmpty())
            if (const qsizetype virgula = linhas.last().indexOf(u','); virgula >= 0)
                linhas.last().remove(virgula, 1);
        // Closes the parameter list with AS and the marker, the point up to which ConstruirScript
        // discards the old text.
        linhas << StoredProcedureBase().at(1);
    } else if (tipo == u"Gatilho") {
        linhas << preencher(TriggerBase().at(0));
    } else if (tipo == u"Função") {
        linhas << preencher(FunctionBase().at(0));
    } else if (tipo == u"Vista") {
        // Two lines, because the view's marker stands on its AS line.
        linhas << preencher(ViewBase().at(0)) << ViewBase().at(1);
    } else if (EhTipoDeTela(tipo) || (linguagem == u"Pascal" && tabela.trimmed().isEmpty())) {
        linhas << QStringLiteral("Unit ") + nome + u';';
    }
    return ComQuebras(linhas);
}

// Rebuilds the submenu from the events whose control is `alvo`. The old entries are cleared first,
// and with them go their connections, so repeated openings do not pile up items.
void TLibCamposAgregados::MontarItensDeEventos(QMenu *pai, QWidget *alvo)
{
    if (!pai)
        return;
    pai->clear();
    TCompiladorPascal *host = ObterCompiladorDoForm();
    int itens = 0;
    for (const TEvento &evento : host->Eventos()) {
        if (evento.ObterControle() != alvo)
            continue;
        // A "&" of the caption is shown, not taken for the accelerator.
        QAction *item = pai->addAction(QString(evento.ObterLegenda()).replace(u'&', QStringLiteral("&&")));
        // Numbered from 1 among the entries of this menu: ppiDefinirEvento1, ppiDefinirEvento2.
        item->setObjectName(QStringLiteral("ppiDefinirEvento") + QString::number(++itens));
        // The item is also the sender, so the captured pointer cannot outlive it: the connection
        // ends when the action is destroyed.
        connect(item, &QAction::triggered, this, [this, item] { ppiDefinirEventoClick(item); });
    }
    // Exactly one event gives the singular title; none at all gives the plural.
    pai->setTitle(itens == 1 ? QStringLiteral("Definir evento") : QStringLiteral("Definir eventos"));
}

void TLibCamposAgregados::ppiDefinirEventoClick(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    if (!item)
        return;
    TAmpulheta ampulheta;
    // The menu text is the only link back to the event. "Sim && Não" must return to "Sim & Não"
    // here, or DefinirEvento would find no event with that caption.
    DefinirEvento(RetirarAtalhoDaLegenda(item->text()));
}

void TLibCamposAgregados::DefinirEvento(const QString &legenda)
{
    TCompiladorPascal *host = ObterCompiladorDoForm();
    // The editor opens on the engine's source, so a routine without one first receives its
    // template and header.
    if (host->FonteVazia())
        host->DefinirFonte(ConstruirScript(&host->qryPrgAgrPorId, nullptr, QString()));
    for (const TEvento &evento : host->Eventos()) {
        // Compared exactly. Events that share a caption are opened one after the other, and a
        // caption that matches none does nothing.
        if (evento.ObterLegenda() != legenda)
            continue;
        // Tested inside the loop, so the error is raised for an event that exists and can name it.
        if (!EditorDeCodigoPascal())
            throw EErro(QStringLiteral("O editor de código Pascal ainda não está disponível nesta versão: o evento '%1' "
                                       "não pode ser aberto para edição")
                            .arg(legenda));
        EditorDeCodigoPascal()(*host, evento);
    }
}

void TLibCamposAgregados::DoGradeDblClick(QWidget *sender)
{
    auto *grade = qobject_cast<ui::DatasetGrid *>(sender);
    if (!grade)
        return;
    // A blob column opens the image editor instead, and the grid's script event does not run for
    // it.
    if (db::Field *campo = grade->selectedField(); campo && campo->dataType() == db::FieldType::Blob) {
        EditarImagemDoCampo(campo);
        return;
    }
    TCompiladorPascal *host = ObterCompiladorDoForm();
    if (!host)
        return;
    // The list is created at full length: slot 0 is the grid and the others stay invalid variants.
    QVariantList argumentos(TEvento::MaximoDeParametros);
    argumentos[0] = QVariant::fromValue<QObject *>(grade);
    QString legenda;
    try {
        host->ExecutarEvento(MontarNomeDoEvento(QStringLiteral("AoDuploClique"), legenda, grade),
                                                &argumentos, false);
    } catch (...) {
        // A script that fails on a double click is not run again by the next one.
        QObject::disconnect(grade, &QAbstractItemView::doubleClicked, this, nullptr);
        // Rethrown unchanged after the disconnect, so the caller still sees the script's own
        // error. The disconnect covers just this grid's double click towards this object.
        throw;
    }
}

// Passes the button as the script's single argument. Unlike the grid's double click, a failing
// script stays connected and runs again on the next click.
void TLibCamposAgregados::DoBotaoClick(QWidget *sender)
{
    if (!sender)
        return;
    TCompiladorPascal *host = ObterCompiladorDoForm();
    if (!host)
        return;
    QVariantList argumentos{QVariant::fromValue<QObject *>(sender)};
    QString legenda;
    host->ExecutarEvento(MontarNomeDoEvento(QStringLiteral("AoClicar"), legenda, sender), &argumentos,
                                            false);
}

// Copies a routine with all that hangs on it and returns the new id. The order is fixed by what
// each step needs: a free name, the routine row and its script, then the child rows that refer to
// the new id, the stored window sizes, and last the SQL object. With `manterEstado` the four state
// flags are ignored and the copy takes the source's state.
int TLibCamposAgregados::DuplicarPrgAgr(int idPrgAgr, bool manterEstado, bool origemAtiva, bool origemEmDepuracao,
                                        bool copiaAtiva, bool copiaEmDepuracao, QObject *entidade)
{
    if (!ModuloDados)
        LevantarErro();
    db::Connection &empresa = ModuloDados->Empresa;
    // A dataset of its own: the engine's routine row stays that of its window.
    db::Dataset origem(QStringLiteral("qryPrgAgrPorId"));
    origem.setLockType(db::LockType::ReadOnly);
    origem.setConnection(&empresa);
    origem.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
    origem.paramByName(QStringLiteral("idPrgAgr")).setValue(idPrgAgr);
    origem.open();
    // A source that does not exist is an error here, while ExcluirPrgAgr simply returns.
    if (origem.isEmpty())
        LevantarErro();
    const QString nome = TextoDaColunaDaRotina(origem, QStringLiteral("Nome"));
    const QString linguagem = TextoDaColunaDaRotina(origem, QStringLiteral("Linguagem"));
    const QString tipo = TextoDaColunaDaRotina(origem, QStringLiteral("Tipo"));
    auto estado = [](bool ativo) { return ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo"); };
    auto depuracao = [](bool sim) { return sim ? QStringLiteral("Sim") : QStringLiteral("Não"); };

    // Everything from here to the commit stands or falls together: the source's new state, the
    // reserved name, the copied rows and the sizes.
    db::TransactionGuard transacao(empresa);
    // `origem` was read before this update and still holds the old state. That does not matter,
    // because its Status and Depuracao are used only when this branch is skipped.
    if (!manterEstado)
        ExecutarComParametros(empresa, QStringLiteral("update PrgAgr set Status=:Status, Depuracao=:Depuracao where idPrgAgr=:idPrgAgr"),
                 {{QStringLiteral("Status"), estado(origemAtiva)},
                  {QStringLiteral("Depuracao"), depuracao(origemEmDepuracao)},
                  {QStringLiteral("idPrgAgr"), idPrgAgr}});

    QString novoNome;
    // Tries suffixes from 2 upwards: "Pedido" becomes "Pedido2", or "Pedido3" if that is taken,
    // and a copy of "Pedido2" starts at "Pedido22". An SQL name must also be free in sysobjects
    // whatever the kind, since a table of that name would block the new object.
    for (int n = 2; novoNome.isEmpty(); ++n) {
        const QString candidato = nome + QString::number(n);
        if (ContarComParametros(empresa, QStringLiteral("select count(*) from PrgAgr where Nome=:Nome and Linguagem=:Linguagem"),
                   {{QStringLiteral("Nome"), candidato}, {QStringLiteral("Linguagem"), linguagem}}) == 0
            && (linguagem != u"SQL"
                || ContarComParametros(empresa, QStringLiteral("select count(*) from sysobjects where name=:Nome"),
                                       {{QStringLiteral("Nome"), candidato}}) == 0))
            novoNome = candidato;
    }
    // Claimed as a new routine's name is: a workstation copying at the same time waits on this
    // claim and is refused, never given the same name.
    ReservarNomeDaRotina(novoNome, linguagem, empresa);
    // Checked after the claim, not before: a name taken between the search above and the claim is
    // still noticed.
    VerificarNomeDaRotina(novoNome, linguagem, 0, empresa);

    // Selects by the new name, which no row has yet; the query serves to open an updatable set for
    // the append.
    db::Dataset copia(QStringLiteral("qryPrgAgrPorNome"));
    copia.setConnection(&empresa);
    copia.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where Nome=:Nome and Linguagem=:Linguagem")});
    copia.paramByName(QStringLiteral("Nome")).setValue(novoNome);
    copia.paramByName(QStringLiteral("Linguagem")).setValue(linguagem);
    copia.open();
    copia.append();
    auto definir = [&copia](const QString &coluna, const QVariant &valor) { copia.fieldByName(coluna).setValue(valor); };
    // A routine at the root has no folder, and the copy's column is then left unset.
    if (const db::Field &pasta = origem.fieldByName(QStringLiteral("fkLibAgr")); !pasta.isNull())
        definir(QStringLiteral("fkLibAgr"), pasta.value());
    definir(QStringLiteral("Nome"), novoNome);
    definir(QStringLiteral("Linguagem"), linguagem);
    definir(QStringLiteral("Tipo"), tipo);
    if (manterEstado) {
        definir(QStringLiteral("Status"), origem.fieldByName(QStringLiteral("Status")).value());
        definir(QStringLiteral("Depuracao"), origem.fieldByName(QStringLiteral("Depuracao")).value());
    } else {
        definir(QStringLiteral("Status"), estado(copiaAtiva));
        definir(QStringLiteral("Depuracao"), depuracao(copiaEmDepuracao));
    }
    // Kept as a variant so that a null stays null; only a report rewrites it below.
    QVariant parametros = origem.fieldByName(QStringLiteral("Parametros")).value();

    if (linguagem == u"VCL" && tipo == u"Relatório") {
        bool ok = false;
        // A report keeps its number in the "id" parameter. It must be a positive number with
        // exactly one RELGER row, or the copy would have no report behind it.
        const int numero = ObterValorDeParametro(QStringLiteral("id"), parametros.toString()).trimmed().toInt(&ok);
        if (!ok || numero < 1 ||
            ContarComParametros(empresa, QStringLiteral("select count(*) from RELGER where NUMERO=:NUMERO"),
                   {{QStringLiteral("NUMERO"), numero}}) != 1)
            LevantarErro();
        // The copy is a report of its own: its number comes from the reports' numbering, never
        // from the source row.
        const int novoNumero = ProximoNumeroDoRelger(empresa);
        // The report goes first and its parameters after it, both under the new number. The
        // parameters are read in id order, so the copies are inserted in the same sequence.
        CopiarLinhasDaTabela(empresa, QStringLiteral("RELGER"), QStringLiteral("NUMERO=:NUMERO"), QString(),
                     {{QStringLiteral("NUMERO"), numero}},
                     [novoNumero](QVariantMap &linha) { DefinirValorDaColuna(linha, QStringLiteral("NUMERO"), novoNumero); });
        CopiarLinhasDaTabela(empresa, QStringLiteral("RELGERParams"), QStringLiteral("idRELGER=:NUMERO"),
                     QStringLiteral("idRELGERParams"), {{QStringLiteral("NUMERO"), numero}},
                     [novoNumero](QVariantMap &linha) { DefinirValorDaColuna(linha, QStringLiteral("idRELGER"), novoNumero); });
        // Points the copy at its own report; without this both routines would open the source's.
        parametros = AlterarValorDeParametro(QStringLiteral("id"), QString::number(novoNumero), parametros.toString());
    }
    definir(QStringLiteral("Parametros"), parametros);
    definir(QStringLiteral("Tabela"), origem.fieldByName(QStringLiteral("Tabela")).value());
    // Comes after Nome, Linguagem, Tipo and Tabela are set on `copia`, because the header is
    // written from them. The body is that of the source.
    const QString fonte = ConstruirScript(&copia, nullptr, TextoDaColunaDaRotina(origem, QStringLiteral("Fonte")), nullptr, entidade);
    definir(QStringLiteral("Fonte"), fonte.isEmpty() ? QVariant() : QVariant(fonte));
    // Whoever copies writes the copy's source: what it may reach is that login's.
    definir(QStringLiteral("UsuarioFonte"), empresa.login());
    // Posted before the child rows, which need the new id in fkPrgAgr.
    copia.post();
    const int novoId = copia.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
    if (novoId < 1)
        LevantarErro();

    const QList<std::pair<QString, QVariant>> daOrigem{{QStringLiteral("fkPrgAgr"), idPrgAgr}};
    // Panels exist for VCL routines only. A Painel equal to the old name, ignoring case, is the
    // window and takes the new name; the others keep theirs.
    if (linguagem == u"VCL")
        CopiarLinhasDaTabela(empresa, QStringLiteral("FormAgr"), QStringLiteral("fkPrgAgr=:fkPrgAgr"), QStringLiteral("idFormAgr"),
                     daOrigem, [&](QVariantMap &linha) {
                         DefinirValorDaColuna(linha, QStringLiteral("fkPrgAgr"), novoId);
                         // The window itself goes by the new name.
                         if (LerValorDaColuna(linha, QStringLiteral("Painel")).toString().compare(nome, Qt::CaseInsensitive) == 0)
                             DefinirValorDaColuna(linha, QStringLiteral("Painel"), novoNome);
                     });
    // The parameter rows are copied for every language, in the order of their ids.
    CopiarLinhasDaTabela(empresa, QStringLiteral("PrgAgrPar"), QStringLiteral("fkPrgAgr=:fkPrgAgr"), QStringLiteral("idPrgAgrPar"),
                 daOrigem, [novoId](QVariantMap &linha) { DefinirValorDaColuna(linha, QStringLiteral("fkPrgAgr"), novoId); });

    const QString dimensoes = IdentificadorDasDimensoesDaRotina(nome);
    const QString novasDimensoes = IdentificadorDasDimensoesDaRotina(novoNome);
    if (!dimensoes.isEmpty() && !novasDimensoes.isEmpty()) {
        // Clears a row left under the new name, so the insert below does not add a second one. If
        // the source has no stored sizes, the insert selects nothing and the copy simply has none.
        ExecutarComParametros(empresa, QStringLiteral("delete from [Opções] where Identificador=:Novo"),
                 {{QStringLiteral("Novo"), novasDimensoes}});
        ExecutarComParametros(empresa,
                 QStringLiteral("insert into [Opções] (Identificador, [Opções]) select :Novo, [Opções] from [Opções] "
                                "where Identificador=:Antigo"),
                 {{QStringLiteral("Novo"), novasDimensoes}, {QStringLiteral("Antigo"), dimensoes}});
    }
    // An active SQL copy has its own object, or is inactive: never active without one.
    if (linguagem == u"SQL" && copia.fieldByName(QStringLiteral("Status")).asString() == u"Ativo"
        && !TiposNoCatalogo(tipo).isEmpty()) {
        // A failure here does not undo the copy: it is logged, the new row is set to "Inativo" and
        // the commit still follows. The user keeps the source text and can correct it.
        try {
            RecriarObjetoDaRotina(novoNome, tipo, fonte, empresa);
        } catch (const std::exception &e) {
            RegistrarLog(QStringLiteral("A cópia '%1' ficou inativa: %2").arg(novoNome, QString::fromUtf8(e.what())));
            ExecutarComParametros(empresa, QStringLiteral("update PrgAgr set Status='Inativo' where idPrgAgr=:id"),
                                  {{QStringLiteral("id"), novoId}});
        }
    }
    transacao.commit();
    // Reached only after the commit, so the caller never receives the id of a copy that was not
    // kept.
    return novoId;
}

// Deletes a routine, the rows that refer to it, its stored sizes and its SQL object. An id that no
// longer exists is accepted quietly, so deleting twice does no harm.
void TLibCamposAgregados::ExcluirPrgAgr(int idPrgAgr)
{
    if (!ModuloDados)
        LevantarErro();
    db::Connection &empresa = ModuloDados->Empresa;
    db::Dataset rotina(QStringLiteral("qryPrgAgrPorId"));
    rotina.setLockType(db::LockType::ReadOnly);
    rotina.setConnection(&empresa);
    rotina.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
    rotina.paramByName(QStringLiteral("idPrgAgr")).setValue(idPrgAgr);
    rotina.open();
    if (rotina.isEmpty())
        return;
    // Read before the deletion, since the size row and the database object are found by name and
    // kind, not by id.
    const QString nome = TextoDaColunaDaRotina(rotina, QStringLiteral("Nome"));
    const QString linguagem = TextoDaColunaDaRotina(rotina, QStringLiteral("Linguagem"));
    const QString tipo = TextoDaColunaDaRotina(rotina, QStringLiteral("Tipo"));
    rotina.close();

    {
        const QList<std::pair<QString, QVariant>> daRotina{{QStringLiteral("id"), idPrgAgr}};
        // The referring rows go before the PrgAgr row, so no step leaves them pointing at a
        // routine already gone.
        db::TransactionGuard transacao(empresa);
        if (linguagem == u"VCL")
            ExecutarComParametros(empresa, QStringLiteral("delete from FormAgr where fkPrgAgr=:id"), daRotina);
        ExecutarComParametros(empresa, QStringLiteral("delete from MenuAgr where fkPrgAgr=:id"), daRotina);
        ExecutarComParametros(empresa, QStringLiteral("delete from PrgAgrPar where fkPrgAgr=:id"), daRotina);
        // The scheduler's last run of it.
        ExecutarComParametros(empresa, QStringLiteral("delete from PrgAgrExecucao where fkPrgAgr=:id"), daRotina);
        // An empty identifier means the name cannot belong to a window, and there is then no row
        // to look for.
        if (const QString dimensoes = IdentificadorDasDimensoesDaRotina(nome); !dimensoes.isEmpty())
            ExecutarComParametros(empresa, QStringLiteral("delete from [Opções] where Identificador=:Identificador"),
                     {{QStringLiteral("Identificador"), dimensoes}});
        ExecutarComParametros(empresa, QStringLiteral("delete from PrgAgr where idPrgAgr=:id"), daRotina);
        // In the same transaction: an object that cannot go keeps its routine.
        if (linguagem == u"SQL")
            ExcluirObjetoDaRotina(nome, tipo, empresa);
        // An exception from any deletion above skips this line, leaving the routine and its rows
        // uncommitted as deleted.
        transacao.commit();
    }
}

// Opens the file's own deletion to other classes, with its checks: a missing object or an
// unsupported kind is no error.
void TLibCamposAgregados::ExcluirObjetoDaRotinaSQL(const QString &nome, const QString &tipo, db::Connection &conexao)
{
    ExcluirObjetoDaRotina(nome, tipo, conexao);
}

bool TLibCamposAgregados::ObjetoDaRotinaSuportado(const QString &tipo, const db::Connection &conexao)
{
    // PostgreSQL receives a routine's T-SQL body as PL/pgSQL; SQLite has no procedures or
    // functions, and its triggers are no T-SQL: only a view is made there.
    if (!EhSQLite(conexao))
        return true;
    // On SQLite this lists what is refused, so kinds without any database object also answer true;
    // ExcluirObjetoDaRotina excludes those first through TiposNoCatalogo.
    return !(EhProcedimentoSQL(tipo) || tipo == u"Função" || tipo == u"Gatilho");
}

void TLibCamposAgregados::RecriarObjetoDaRotina(const QString &nome, const QString &tipo, const QString &script,
                                                db::Connection &conexao)
{
    // Creating an unsupported kind raises an error that names the routine, whereas deleting one is
    // passed over. The caller asked for an object and must learn that there is none.
    if (!ObjetoDaRotinaSuportado(tipo, conexao)) {
        // The last case stands for the four procedure kinds, the only others that
        // ObjetoDaRotinaSuportado refuses. A trigger's message thus says that SQLite has no
        // "gatilhos em T-SQL".
        const QString objeto = tipo == u"Função"  ? QStringLiteral("funções")
                               : tipo == u"Gatilho" ? QStringLiteral("gatilhos em T-SQL")
                                                    : QStringLiteral("procedimentos armazenados");
        const QString motivo = QStringLiteral("o banco de dados SQLite não tem %1").arg(objeto);
        throw EErro(QStringLiteral("Este tipo de objeto não é aceito neste banco de dados: a rotina SQL '%1' (%2) não pode ser "
                                   "criada, %3; só as vistas são criadas")
                        .arg(nome, tipo, motivo));
    }
    RecriarObjetoSQL(nome, script, tipo, conexao);
}
