/*
 * Keeps the tables and fields that users add: their description lives in rows of TabAgr and
 * CampoAgr, their structure in the database itself. Small helpers first settle names, sizes,
 * masks, index lines and lookup queries without running a statement, and the writing functions
 * build on them. Each writer makes its checks, opens a transaction on ModuloDados->Empresa,
 * changes rows and structure together and commits last, so an error on the way skips the commit.
 * Tables of the dictionary take a separate path that leaves their own indexes alone and handles
 * only the customisation row and the columns of aggregated fields.
 */
#include "Repositorio/custom/TabelaAgregada.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/AnalisarTabAgr.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace {
// One limit for table, key and field names. Since creation compares a name with its cut form, a
// name of 31 characters is refused there, not shortened.
constexpr int TamanhoDosNomes = 30;
}

// Doubles as a validity test: CriarTabelaAgregada accepts a name only when this returns it
// unchanged.
QString NomeDeTabelaAgregada(const QString &texto)
{
    return CriarIdentificadorValido(nullptr, texto).left(TamanhoDosNomes);
}

// The prefix goes on before the cut, so "Cliente" gives "idCliente" while a table name of 30
// characters loses its last two in the key. Creation and index changes both derive the key again
// from the table name through this function, so changing the rule would make existing tables
// disagree with the key computed for them.
QString ChaveDaTabelaAgregada(const QString &tabela)
{
    return (QStringLiteral("id") + tabela).left(TamanhoDosNomes);
}

// Joins both names so that the key tells which master it points to: "Pedido" and "Item" give
// "idPedidoEmItem". The prefix counts towards the limit here too.
QString ChaveDeItemDaTabela(const QString &mestre, const QString &tabela)
{
    return (QStringLiteral("id") + CriarIdentificadorValido(nullptr, mestre + QStringLiteral("Em") + tabela)).left(TamanhoDosNomes);
}

QString NomeDeCampoAgregado(const QString &texto)
{
    return CriarIdentificadorValido(nullptr, texto).left(TamanhoDosNomes);
}

// Puts the key first, the item key second and the typed lines after them, each trimmed and with
// blank ones dropped. An empty item key therefore leaves no gap: "idA", an empty item key and
// "Nome", a blank line, " Data " give the three lines idA, Nome and Data.
QString DefinicoesDosIndices(const QString &chave, const QString &chaveDeItem, const QString &indices)
{
    // The two-character break is tried first, so a line ended by both characters is split once.
    // Static, so the expression is built a single time.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas;
    for (const QString &linha : QStringList{chave, chaveDeItem} + indices.split(quebra))
        if (!linha.trimmed().isEmpty())
            linhas << linha.trimmed();
    return linhas.join(u'\n');
}

// Text keeps a positive size, takes 30 otherwise, and has no decimals. A numeric pair is kept only
// when both parts are positive: 10 and 3 stay, but 10 and 0 become 12 and 2. Any other letter gets
// the default result, whatever was passed in.
TTamanhoDoCampo TamanhoAoEscolherTipo(QChar tipo, int tamanho, int decimais)
{
    switch (tipo.toUpper().unicode()) {
    case 'C':
        return {tamanho > 0 ? tamanho : 30, 0};
    case 'N':
        if (tamanho <= 0 || decimais <= 0)
            return {12, 2};
        return {tamanho, decimais};
    default:
        return {};
    }
}

// Only numeric fields have a mask. Two decimals give "#,#0.00"; zero or fewer give "#,#0", without
// the point.
QString MascaraDoCampo(QChar tipo, int decimais)
{
    if (tipo.toUpper() != u'N')
        return {};
    QString mascara = QStringLiteral("#,#0");
    if (decimais >= 1)
        mascara += u'.' + QString(decimais, u'0');
    return mascara;
}

// An empty result means accepted. Size is checked before decimals and only the first refusal is
// reported: against a dictionary numeric of 12 and 2, a field of 10 and 1 is refused for its size,
// one of 12 and 1 for its decimals. Text is checked for size alone, and other types pass.
QString RecusaDoTamanhoDoDicionario(QChar tipoNoDicionario, int tamanhoNoDicionario, int decimaisNoDicionario,
                                    int tamanho, int decimais)
{
    const QChar letra = tipoNoDicionario.toUpper();
    if ((letra == u'C' || letra == u'N') && tamanho < tamanhoNoDicionario)
        return QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(tamanhoNoDicionario);
    if (letra == u'N' && decimais < decimaisNoDicionario)
        return QStringLiteral("Número de casas decimais mínimo deste campo é ") + QString::number(decimaisNoDicionario);
    return {};
}

// Inserts or updates the field's row, found by table and name, then brings the physical column in
// line with it. The returned text is the notice from that second step, for the caller to show.
QString GravarCampoAgregado(const TCampoAgregado &campo)
{
    // The pointer is used right below without another test, so LevantarErro has to leave by an
    // exception.
    if (!ModuloDados)
        LevantarErro();
    // Applies only when the dictionary itself has a field of this name in this table; a purely
    // aggregated field has no minimum to respect. It runs before the transaction opens, so a
    // refusal has touched nothing.
    if (const TInfoCampoDicionario *dic = ObterInfoCampo(campo.Nome, campo.Tabela))
        if (const QString recusa = RecusaDoTamanhoDoDicionario(QChar::fromLatin1(dic->Tipo), dic->Tamanho, dic->Decimais,
                                                              campo.Tamanho, campo.Decimais);
            !recusa.isEmpty())
            throw EErro(recusa);
    db::Connection &empresa = ModuloDados->Empresa;
    db::Dataset linha(QStringLiteral("qryCampoAgr"));
    linha.setConnection(&empresa);
    linha.setSql(QStringLiteral("select * from CampoAgr where Tabela=:Tabela and Nome=:Nome"));
    linha.paramByName(QStringLiteral("Tabela")).setValue(campo.Tabela);
    linha.paramByName(QStringLiteral("Nome")).setValue(campo.Nome);

    // Opened before the query, so that the lookup of the row, the write and the column change all
    // belong to one transaction.
    db::TransactionGuard transacao(empresa);
    linha.open();
    if (linha.isEmpty())
        linha.append();
    else
        linha.edit();
    auto definir = [&linha](const char *coluna, const QVariant &valor) {
        linha.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    };
    // Unset values go in as null, not as empty text or zero. Text is tested as it is, so one made
    // only of spaces is stored.
    auto textoOuNulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto numeroOuNulo = [](int n) { return n == 0 ? QVariant() : QVariant(n); };
    definir("Tabela", campo.Tabela);
    definir("Nome", campo.Nome);
    definir("Titulo", textoOuNulo(campo.Titulo));
    definir("Descrição", textoOuNulo(campo.Descricao));
    definir("Tipo", QString(campo.Tipo));
    definir("Tamanho", numeroOuNulo(campo.Tamanho));
    definir("Decimais", numeroOuNulo(campo.Decimais));
    // Written without the zero-to-null conversion: an order of 0 stays 0.
    definir("Ordem", campo.Ordem);
    definir("Máscara", textoOuNulo(campo.Mascara));
    definir("TabelaRelacionada", textoOuNulo(campo.TabelaRelacionada));
    definir("ChaveEstrangeira", textoOuNulo(campo.ChaveEstrangeira));
    definir("ValoresAssumidos", textoOuNulo(campo.ValoresAssumidos));
    definir("ChaveAuxiliar", textoOuNulo(campo.ChaveAuxiliar));
    definir("DescEstrangeira", textoOuNulo(campo.DescEstrangeira));
    definir("LookupQuery", textoOuNulo(campo.LookupQuery));
    definir("LookupQueryAuxiliar", textoOuNulo(campo.LookupQueryAuxiliar));
    // Must come before the column step, which takes the field's definition from this dataset.
    linha.post();
    // The column from the row just written, in the same transaction.
    const QString aviso = TLibCamposAgregados::AtualizarColunaFisica(linha);
    // Reached only if the column step did not throw; the row and its column are committed
    // together.
    transacao.commit();
    return aviso;
}

// Removes the field's row from CampoAgr and runs no statement on the physical column. A name with
// no row deletes nothing and raises no error here.
void ExcluirCampoAgregado(const QString &tabela, const QString &campo)
{
    if (!ModuloDados)
        LevantarErro();
    db::Connection &empresa = ModuloDados->Empresa;
    db::TransactionGuard transacao(empresa);
    // A field the dictionary also has skips the parameter check. For the others the count is taken
    // inside the transaction that does the delete.
    if (!ObterInfoCampo(campo, tabela)) {
        db::Dataset vinculos(QStringLiteral("qryVinculos"));
        vinculos.setConnection(&empresa);
        vinculos.setSql(QStringLiteral("select count(*) from PrgAgrPar where Tabela=:Tabela and Campo=:Campo"));
        vinculos.paramByName(QStringLiteral("Tabela")).setValue(tabela);
        vinculos.paramByName(QStringLiteral("Campo")).setValue(campo);
        vinculos.open();
        // Its procedures would keep a parameter the entity no longer shows.
        if (vinculos.field(0).asInteger() > 0)
            throw EErro(QStringLiteral("O campo '") + campo +
                        QStringLiteral("' é parâmetro de procedimentos da entidade: desvincule-o antes de removê-lo"));
    }
    db::Dataset q(QStringLiteral("qryCampoAgr"));
    q.setConnection(&empresa);
    q.setSql(QStringLiteral("delete from CampoAgr where Tabela=:Tabela and Nome=:Nome"));
    q.paramByName(QStringLiteral("Tabela")).setValue(tabela);
    q.paramByName(QStringLiteral("Nome")).setValue(campo);
    q.execSQL();
    transacao.commit();
}

// Fills in only the queries left blank; what was written by hand is returned untouched. With
// description Nome, auxiliary Codigo and key id, the main query selects Nome, Codigo, id ordered
// by Nome, and the auxiliary one selects Codigo, Nome, id ordered by Codigo. The column that
// orders the list comes first and the key last.
TConsultasDeLookup MontarConsultasDeLookup(const QString &tabela, const QString &chave, const QString &auxiliar,
                                           const QString &descricao, const TConsultasDeLookup &escritas)
{
    TConsultasDeLookup r = escritas;
    const QString t = tabela.trimmed(), k = chave.trimmed(), a = auxiliar.trimmed(), d = descricao.trimmed();
    const bool semPrincipal = escritas.Principal.trimmed().isEmpty();
    const bool semAuxiliar = escritas.Auxiliar.trimmed().isEmpty();
    // Without a table or a key no query can be built, so blank ones stay blank.
    if ((!semPrincipal && !semAuxiliar) || t.isEmpty() || k.isEmpty())
        return r;
    // A legend is an alias between brackets; a closing bracket in it is doubled.
    auto apelido = [&t](const QString &coluna) {
        QString legenda = TLibCamposAgregados::ObterTituloDoCampo(t, coluna).trimmed();
        // A column with no title is shown under its own name, which keeps the alias from being
        // empty.
        if (legenda.isEmpty())
            legenda = coluna;
        // A title such as "Valor [R$]" becomes [Valor [R$]]], where the doubled bracket belongs to
        // the text and the last one closes the alias.
        return u'[' + legenda.replace(u']', QStringLiteral("]]")) + u']';
    };
    auto coluna = [&apelido](const QString &nome) { return QuotarIdentificador(nome) + QStringLiteral(" as ") + apelido(nome); };
    const QString de = QStringLiteral(" from ") + QuotarIdentificador(t) + QStringLiteral(" order by ");
    if (semPrincipal) {
        // With no description the key is the only column, and the auxiliary column is left out
        // even if given.
        if (d.isEmpty())
            r.Principal = QStringLiteral("select ") + coluna(k) + de + QuotarIdentificador(k);
        else
            r.Principal = QStringLiteral("select ") + coluna(d) + (a.isEmpty() ? QString() : u',' + coluna(a)) + u',' +
                          coluna(k) + de + QuotarIdentificador(d);
    }
    // Needs an auxiliary column to order by; without one the query remains blank.
    if (semAuxiliar && !a.isEmpty())
        r.Auxiliar = QStringLiteral("select ") + coluna(a) + (d.isEmpty() ? QString() : u',' + coluna(d)) + u',' + coluna(k) +
                     de + QuotarIdentificador(a);
    return r;
}

// Blank text gives no lines at all and never reaches the comma-text reader.
QStringList LinhasDaLista(const QString &lista)
{
    return lista.trimmed().isEmpty() ? QStringList() : LerCommaText(lista);
}

// Drops empty lines except the first, which keeps its place even when empty: "", "A", "", "B"
// becomes "", "A", "B". A reader of the list can thus still find an empty first item.
QString ListaDasLinhas(const QStringList &linhas)
{
    QStringList itens;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (i == 0 || !linhas.at(i).isEmpty())
            itens << linhas.at(i);
    return MontarCommaText(itens);
}

namespace {

// The column type of a dictionary field, by the letters a field takes (F and I numeric, M text,
// S a serial's integer).
QString TipoDoCampoDoDicionario(const TInfoCampoDicionario &campo)
{
    QChar letra = QChar::fromLatin1(campo.Tipo).toUpper();
    if (letra == u'F' || letra == u'I')
        letra = u'N';
    else if (letra == u'M')
        letra = u'T';
    else if (letra == u'S')
        letra = u'I';
    return TLibCamposAgregados::TipoDaColunaFisica(QString(letra), campo.Tamanho, campo.Decimais);
}

// The master's key as the item table holds it: a user table's serial is an integer.
QString TipoDaChaveDoMestre(const QString &mestre)
{
    // Falls through to INT in three cases: the master is not in the dictionary, its key field is
    // not found, or the key's type has no column type. INT agrees with the identity key that
    // ComandosDaTabelaAgregada gives to new tables.
    if (ObterInfoTabela(mestre))
        if (const TInfoCampoDicionario *chave = ObterInfoCampo(TLibCamposAgregados::ObterCampoChave(mestre), mestre))
            if (const QString tipo = TipoDoCampoDoDicionario(*chave); !tipo.isEmpty())
                return tipo;
    return QStringLiteral("INT");
}

// Names are given without the colon. Values are bound as parameters and never joined to the SQL,
// so quotes in a title need no escaping. It opens no transaction: its callers already hold one.
void ExecutarComValores(db::Connection &conexao, const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    db::Dataset q(QStringLiteral("qryTabelaAgregada"));
    q.setConnection(&conexao);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.execSQL();
}

}

// Builds the statements in running order and executes none of them. A field whose type has no
// column raises an error here, which is before CriarTabelaAgregada opens its transaction. The
// table starts with just its key; every other column is added by its own statement.
QStringList ComandosDaTabelaAgregada(const TTabelaAgregada &t)
{
    const QString tabela = QuotarIdentificador(t.Nome);
    const QString chave = ChaveDaTabelaAgregada(t.Nome);
    // The item key counts only when there is a master; one left over without a master is ignored,
    // both as column and as index.
    const QString itemChave = t.ItemDe.trimmed().isEmpty() ? QString() : t.ItemChave.trimmed();
    QStringList comandos;
    comandos << QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + QuotarIdentificador(chave) +
                    QStringLiteral(" INT IDENTITY PRIMARY KEY)");
    if (!itemChave.isEmpty())
        comandos << QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + QuotarIdentificador(itemChave) + u' ' +
                        TipoDaChaveDoMestre(t.ItemDe.trimmed()) + QStringLiteral(" NULL");
    // Kept apart and appended after the loop, so each foreign key is created when its column
    // already exists.
    QStringList relacoes;
    for (const TCampoAgregado &campo : t.Campos) {
        const QString tipo = TLibCamposAgregados::TipoDaColunaFisica(QString(campo.Tipo), campo.Tamanho, campo.Decimais);
        if (tipo.isEmpty())
            LevantarErro(QStringLiteral("O tipo '") + QString(campo.Tipo) + QStringLiteral("' do campo '") + campo.Nome +
                         QStringLiteral("' não tem coluna correspondente"));
        comandos << QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD ") + QuotarIdentificador(campo.Nome) + u' ' + tipo +
                        QStringLiteral(" NULL");
        const QString relacionada = campo.TabelaRelacionada.trimmed();
        const QString estrangeira = campo.ChaveEstrangeira.trimmed();
        // The dictionary's tables are the program's own: only a user table gets a key.
        if (!relacionada.isEmpty() && !estrangeira.isEmpty() && !ObterInfoTabela(relacionada))
            relacoes << QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" WITH NOCHECK ADD CONSTRAINT ") +
                            QuotarIdentificador(TLibCamposAgregados::NomeDaChaveEstrangeira(t.Nome, campo.Nome)) +
                            QStringLiteral(" FOREIGN KEY (") + QuotarIdentificador(campo.Nome) + QStringLiteral(") REFERENCES ") +
                            QuotarIdentificador(relacionada) + u'(' + QuotarIdentificador(estrangeira) + u')';
    }
    // Foreign keys and indexes name columns, so they follow all the ADD statements.
    comandos << relacoes;
    comandos << ComandosDosIndicesDaTabela(t.Nome, DefinicoesDosIndices(chave, itemChave, t.Indices));
    comandos << QStringLiteral("GRANT SELECT,INSERT,UPDATE,DELETE ON ") + tabela + QStringLiteral(" TO public");
    return comandos;
}

namespace {

// Text is stored trimmed and blank text becomes null. The null carries the string type, so the
// parameter has a type even without a value.
QVariant TextoOuNulo(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}

// The maximum over an empty table is one row holding null, which counts as 0: the first table gets
// 1, and after a highest number of 7 comes 8. Both callers use it inside their open transaction,
// right before inserting the row.
int ProximoNumeroDaTabAgr(db::Connection &empresa)
{
    db::Dataset ultimo(QStringLiteral("qryUltimaTabAgr"));
    ultimo.setConnection(&empresa);
    ultimo.setSql(QStringLiteral("select max(NUMERO) from TabAgr"));
    ultimo.open();
    return (ultimo.field(0).isNull() ? 0 : ultimo.field(0).asInteger()) + 1;
}

// The aggregated fields' columns of a table, as its row now stands; for a dictionary table
// nothing else is touched (its own columns are only ever widened).
void AnalisarColunasDaTabela(const QString &nome, db::Connection &empresa)
{
    // Read through the caller's connection, so it finds the row that was just written and is not
    // yet committed.
    db::Dataset linha(QStringLiteral("qryTabAgr"));
    linha.setConnection(&empresa);
    linha.setSql(QStringLiteral("select * from TabAgr where NOME = :NOME"));
    linha.paramByName(QStringLiteral("NOME")).setValue(nome);
    linha.open();
    TAnalisarTabAgr analise;
    analise.AnalisarTabela(nome, linha);
}

// A dictionary table's customisation row: it names the table, its key and its master from
// the dictionary; no table, index or index line is made, since the table and its indexes are
// the program's own.
int CriarLinhaDaTabelaDoDicionario(const TTabelaAgregada &t, const TInfoTabelaDicionario &info)
{
    if (!t.Campos.isEmpty())
        LevantarErro(QStringLiteral("Os campos da tabela '") + info.Nome +
                     QStringLiteral("' do dicionário de dados são incluídos um a um, depois de gravada a tabela"));
    // Its serial field, or a first field that is the key; a table with neither takes no fields.
    const QString chave = TLibCamposAgregados::ObterCampoChave(info.Nome);
    // Checked before the transaction, and the key found here is the one written to CHAVE below.
    if (chave.isEmpty())
        LevantarErro(QString::fromUtf8(MensagemSemChaveSerial));
    db::Connection &empresa = ModuloDados->Empresa;
    db::TransactionGuard transacao(empresa);
    db::Dataset q(QStringLiteral("qryUltimaTabAgr"));
    q.setConnection(&empresa);
    q.setSql(QStringLiteral("select count(*) from TabAgr where NOME = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(info.Nome);
    q.open();
    // A second row for the same table is refused, because the other functions find a table's row
    // by its name alone.
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    if (existe)
        LevantarErro(QStringLiteral("A tabela '") + info.Nome + QStringLiteral("' já tem sua linha na customização"));
    const int numero = ProximoNumeroDaTabAgr(empresa);
    // A blank title is replaced by the dictionary's description. ITEM_CHAVE, ITEM_MODO and INDICES
    // are not in the insert, and a master or index lines typed by the caller are ignored.
    ExecutarComValores(empresa, QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO, DESCRICAO, CHAVE, ITEM_DE) "
                                               "values (:NUMERO, :NOME, :TITULO, :DESCRICAO, :CHAVE, :ITEM_DE)"),
                       {{QStringLiteral("NUMERO"), numero},
                        {QStringLiteral("NOME"), info.Nome},
                        {QStringLiteral("TITULO"), TextoOuNulo(t.Titulo.trimmed().isEmpty() ? info.Descricao : t.Titulo)},
                        {QStringLiteral("DESCRICAO"), TextoOuNulo(t.Descricao)},
                        {QStringLiteral("CHAVE"), TextoOuNulo(chave)},
                        {QStringLiteral("ITEM_DE"), TextoOuNulo(TLibCamposAgregados::ObterTabelaMestre(info.Nome))}});
    // Has to follow the insert, since it looks the row up by name.
    AnalisarColunasDaTabela(info.Nome, empresa);
    transacao.commit();
    return numero;
}

}

// Creates the table with its columns, keys and indexes, records it in TabAgr and CampoAgr, and
// returns the number given to its row. Only an administrator may do so, and the refusals come
// before any statement has changed the database. A dictionary table is handed over to
// CriarLinhaDaTabelaDoDicionario instead.
int CriarTabelaAgregada(const TTabelaAgregada &t)
{
    if (!ModuloDados)
        LevantarErro();
    if (!LoginAdministrador(ModuloDados->UsuarioOperador))
        LevantarErro(QStringLiteral("Somente um administrador pode criar a tabela '") + t.Nome + u'\'');
    if (t.DoDicionario) {
        const TInfoTabelaDicionario *info = ObterInfoTabela(t.Nome.trimmed());
        if (!info)
            LevantarErro(QStringLiteral("A tabela '") + t.Nome + QStringLiteral("' não é do dicionário de dados"));
        return CriarLinhaDaTabelaDoDicionario(t, *info);
    }
    // A name that would need correcting is refused, not changed behind the user's back, so the
    // name in the row and the name of the table are the same text.
    if (t.Nome.isEmpty() || NomeDeTabelaAgregada(t.Nome) != t.Nome)
        LevantarErro(QStringLiteral("'") + t.Nome + QStringLiteral("' não é um identificador válido"));
    // A typed name that is the dictionary's: a user table of that name would shadow it.
    if (ObterInfoTabela(t.Nome))
        LevantarErro(QStringLiteral("A tabela '") + t.Nome + QStringLiteral("' já existe no dicionário de dados"));
    // An item table needs both a key to its master and one of the two modes; without a master
    // neither is looked at.
    const QString itemDe = t.ItemDe.trimmed();
    if (!itemDe.isEmpty() && t.ItemChave.trimmed().isEmpty())
        LevantarErro(QStringLiteral("Esta tabela não tem campo chave estrangeira definido e portanto não pode ser item de '") + itemDe + u'\'');
    if (!itemDe.isEmpty() && t.ItemModo != u"1-n" && t.ItemModo != u"1-1")
        LevantarErro(QStringLiteral("Tabela item deve ser do modo '1-n' ou '1-1'"));
    // Fields go through the same test as the table name, so the column name and the Nome stored in
    // CampoAgr agree.
    for (const TCampoAgregado &campo : t.Campos)
        if (campo.Nome.isEmpty() || NomeDeCampoAgregado(campo.Nome) != campo.Nome)
            LevantarErro(QStringLiteral("'") + campo.Nome + QStringLiteral("' não é um identificador válido"));
    // Built ahead of the transaction, so that a field type without a column stops the creation
    // before anything runs.
    const QStringList comandos = ComandosDaTabelaAgregada(t);

    db::Connection &empresa = ModuloDados->Empresa;
    // The null is typed as an integer, for the same reason as in TextoOuNulo.
    auto numeroOuNulo = [](int n) { return n == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(n); };
    db::TransactionGuard transacao(empresa);
    // The structure first: its rows are written only over a table that was made.
    for (const QString &sql : comandos)
        empresa.execute(sql);
    const int numero = ProximoNumeroDaTabAgr(empresa);
    // The key and mode of an item go in as null when there is no master, even if filled in.
    // INDICES holds only the typed lines, without the key lines added by DefinicoesDosIndices.
    ExecutarComValores(empresa, QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO, DESCRICAO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO, INDICES) "
                                   "values (:NUMERO, :NOME, :TITULO, :DESCRICAO, :CHAVE, :ITEM_DE, :ITEM_CHAVE, :ITEM_MODO, :INDICES)"),
                    {{QStringLiteral("NUMERO"), numero},
                     {QStringLiteral("NOME"), t.Nome},
                     {QStringLiteral("TITULO"), TextoOuNulo(t.Titulo)},
                     {QStringLiteral("DESCRICAO"), TextoOuNulo(t.Descricao)},
                     {QStringLiteral("CHAVE"), ChaveDaTabelaAgregada(t.Nome)},
                     {QStringLiteral("ITEM_DE"), TextoOuNulo(itemDe)},
                     {QStringLiteral("ITEM_CHAVE"), TextoOuNulo(itemDe.isEmpty() ? QString() : t.ItemChave)},
                     {QStringLiteral("ITEM_MODO"), TextoOuNulo(itemDe.isEmpty() ? QString() : t.ItemModo)},
                     {QStringLiteral("INDICES"), TextoOuNulo(t.Indices)}});
    int ordem = 0;
    for (const TCampoAgregado &campo : t.Campos) {
        // A field without a positive order follows the previous one by 10, and a given order
        // restarts the count: 0, 0, 5, 0 are stored as 10, 20, 5, 15.
        ordem = campo.Ordem > 0 ? campo.Ordem : ordem + 10;
        ExecutarComValores(empresa, QStringLiteral("insert into CampoAgr (Tabela, Nome, Titulo, [Descrição], Tipo, Tamanho, Decimais, Ordem, [Máscara], "
                                       "ValoresAssumidos, TabelaRelacionada, ChaveEstrangeira, ChaveAuxiliar, DescEstrangeira, "
                                       "LookupQuery, LookupQueryAuxiliar) values (:Tabela, :Nome, :Titulo, :Descricao, :Tipo, "
                                       ":Tamanho, :Decimais, :Ordem, :Mascara, :ValoresAssumidos, :TabelaRelacionada, "
                                       ":ChaveEstrangeira, :ChaveAuxiliar, :DescEstrangeira, :LookupQuery, :LookupQueryAuxiliar)"),
                        {{QStringLiteral("Tabela"), t.Nome},
                         {QStringLiteral("Nome"), campo.Nome},
                         {QStringLiteral("Titulo"), TextoOuNulo(campo.Titulo)},
                         {QStringLiteral("Descricao"), TextoOuNulo(campo.Descricao)},
                         {QStringLiteral("Tipo"), QString(campo.Tipo)},
                         {QStringLiteral("Tamanho"), numeroOuNulo(campo.Tamanho)},
                         {QStringLiteral("Decimais"), numeroOuNulo(campo.Decimais)},
                         {QStringLiteral("Ordem"), ordem},
                         {QStringLiteral("Mascara"), TextoOuNulo(campo.Mascara)},
                         {QStringLiteral("TabelaRelacionada"), TextoOuNulo(campo.TabelaRelacionada)},
                         {QStringLiteral("ChaveEstrangeira"), TextoOuNulo(campo.ChaveEstrangeira)},
                         {QStringLiteral("ValoresAssumidos"), TextoOuNulo(campo.ValoresAssumidos)},
                         {QStringLiteral("ChaveAuxiliar"), TextoOuNulo(campo.ChaveAuxiliar)},
                         {QStringLiteral("DescEstrangeira"), TextoOuNulo(campo.DescEstrangeira)},
                         {QStringLiteral("LookupQuery"), TextoOuNulo(campo.LookupQuery)},
                         {QStringLiteral("LookupQueryAuxiliar"), TextoOuNulo(campo.LookupQueryAuxiliar)}});
    }
    transacao.commit();
    return numero;
}

// Reads the table's own row only: the list of fields in the result stays empty, so it does not
// describe the whole table. A name without a row raises an error, which means callers never get a
// blank result. A dictionary table that has its row is read the same way.
TTabelaAgregada LerTabelaAgregada(const QString &nome)
{
    if (!ModuloDados)
        LevantarErro();
    db::Dataset q(QStringLiteral("qryTabAgr"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select NOME, TITULO, DESCRICAO, ITEM_DE, ITEM_CHAVE, ITEM_MODO, INDICES from TabAgr where NOME = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(nome);
    q.open();
    if (q.eof())
        LevantarErro(QStringLiteral("A tabela '") + nome + QStringLiteral("' não é uma tabela do usuário"));
    // Null columns come back as empty text, so callers test for blank and not for null.
    auto texto = [&q](const char *campo) {
        const db::Field &f = q.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    };
    TTabelaAgregada t;
    t.Nome = texto("NOME");
    t.Titulo = texto("TITULO");
    t.Descricao = texto("DESCRICAO");
    t.ItemDe = texto("ITEM_DE");
    t.ItemChave = texto("ITEM_CHAVE");
    t.ItemModo = texto("ITEM_MODO");
    t.Indices = texto("INDICES");
    return t;
}

// Takes only the title, the description and the index lines from the argument; a changed master,
// item key or field list has no effect here. Index lines are used for user tables alone.
void AlterarTabelaAgregada(const TTabelaAgregada &t)
{
    if (!ModuloDados)
        LevantarErro();
    if (!LoginAdministrador(ModuloDados->UsuarioOperador))
        LevantarErro(QStringLiteral("Somente um administrador pode alterar a tabela '") + t.Nome + u'\'');
    // Gives this case its own message; otherwise LerTabelaAgregada would report the table as not
    // being a user's.
    if (ObterInfoTabela(t.Nome.trimmed()) && TLibCamposAgregados::ObterNumeroDaTabela(t.Nome) == 0)
        LevantarErro(QStringLiteral("A tabela '") + t.Nome +
                     QStringLiteral("' é do dicionário de dados e ainda não tem sua linha na customização"));
    // The key and the master come from the row, never from what was typed.
    const TTabelaAgregada gravada = LerTabelaAgregada(t.Nome);
    // The program's own tables keep the dictionary's columns and indexes: their row keeps its
    // title and description, and only the aggregated fields' columns are seen to.
    if (ObterInfoTabela(gravada.Nome)) {
        db::Connection &empresa = ModuloDados->Empresa;
        db::TransactionGuard transacao(empresa);
        ExecutarComValores(empresa, QStringLiteral("update TabAgr set TITULO = :TITULO, DESCRICAO = :DESCRICAO where NOME = :NOME"),
                           {{QStringLiteral("TITULO"), TextoOuNulo(t.Titulo)},
                            {QStringLiteral("DESCRICAO"), TextoOuNulo(t.Descricao)},
                            {QStringLiteral("NOME"), gravada.Nome}});
        // Runs after the update and within its transaction, so columns and row are committed
        // together.
        AnalisarColunasDaTabela(gravada.Nome, empresa);
        transacao.commit();
        return;
    }
    const QString itemChave = gravada.ItemDe.trimmed().isEmpty() ? QString() : gravada.ItemChave.trimmed();
    // The key lines are put back in front on each change, so clearing the typed lines still leaves
    // the indexes of the key and of the item key defined.
    const QString definicoes = DefinicoesDosIndices(ChaveDaTabelaAgregada(gravada.Nome), itemChave, t.Indices);

    db::Connection &empresa = ModuloDados->Empresa;
    db::TransactionGuard transacao(empresa);
    // The indexes are rebuilt first: if that fails, the row is not updated and the commit is not
    // reached.
    RecriarIndicesDaTabela(gravada.Nome, definicoes, empresa);
    // Stores the lines as typed, not the full definitions; otherwise the next change would add the
    // key lines a second time.
    ExecutarComValores(empresa, QStringLiteral("update TabAgr set TITULO = :TITULO, DESCRICAO = :DESCRICAO, INDICES = :INDICES where NOME = :NOME"),
                       {{QStringLiteral("TITULO"), TextoOuNulo(t.Titulo)},
                        {QStringLiteral("DESCRICAO"), TextoOuNulo(t.Descricao)},
                        {QStringLiteral("INDICES"), TextoOuNulo(t.Indices)},
                        {QStringLiteral("NOME"), gravada.Nome}});
    transacao.commit();
}

// Changes the indexes alone, leaving title and description as stored. Unlike
// AlterarTabelaAgregada, it refuses every dictionary table, with or without a customisation row.
void DefinirIndicesDaTabelaAgregada(const QString &nome, const QString &indices)
{
    if (!ModuloDados)
        LevantarErro();
    if (!LoginAdministrador(ModuloDados->UsuarioOperador))
        LevantarErro(QStringLiteral("Somente um administrador pode alterar a tabela '") + nome + u'\'');
    // The program's own tables keep the dictionary's indexes.
    if (ObterInfoTabela(nome))
        LevantarErro(QStringLiteral("A tabela '") + nome + QStringLiteral("' é do dicionário de dados e não pode ser alterada aqui"));
    // The item key is taken from the stored row, and a name without a row is refused here before
    // the transaction starts.
    const TTabelaAgregada gravada = LerTabelaAgregada(nome);
    const QString itemChave = gravada.ItemDe.trimmed().isEmpty() ? QString() : gravada.ItemChave.trimmed();
    const QString definicoes = DefinicoesDosIndices(ChaveDaTabelaAgregada(gravada.Nome), itemChave, indices);
    db::Connection &empresa = ModuloDados->Empresa;
    db::TransactionGuard transacao(empresa);
    // Receives the key lines together with the new ones, while the row below keeps only what was
    // typed, or null when that is blank.
    RecriarIndicesDaTabela(gravada.Nome, definicoes, empresa);
    ExecutarComValores(empresa, QStringLiteral("update TabAgr set INDICES = :INDICES where NOME = :NOME"),
                       {{QStringLiteral("INDICES"), indices.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                                : QVariant(indices.trimmed())},
                        {QStringLiteral("NOME"), gravada.Nome}});
    transacao.commit();
}
