/*
 * Fills MenuAgr and PrgAgr from RELGER and TABAGR while MenuAgr is still empty, and ties FormAgr
 * rows to the routine of the same name. ConverterMenuAntigo owns the run: it keeps the state on
 * its stack, publishes its address through conversaoEmCurso and calls one import method for each
 * source row. Those methods read the current row of the open source and append to the shared
 * datasets, so they work only during a conversion. Order, last folder and depth pass from row to
 * row in that state.
 */
#include "mainwindow/servicos/ConversaoDoMenu.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QScopeGuard>
#include <QStringList>
#include <QVariant>

namespace {

// What the conversion carries from one row to the next while it runs.
struct TConversaoDoMenu {
    db::Dataset menu{QStringLiteral("qryMenuAgrConversao")};
    db::Dataset programas{QStringLiteral("qryPrgAgrConversao")};
    db::Dataset *relatorios = nullptr;
    db::Dataset *entidades = nullptr;
    // The next Ordem to hand out. It runs on through all levels of the reports in steps of 10, and
    // starts again for the tables.
    int ordem = 10;
    // The idMenuAgr of the last folder written. 0 means none yet, and an item given 0 as its
    // parent gets no MenuDe.
    int ultimoPai = 0;
    QString sistemaDoUltimoPai;
    bool codigosEmPares = true;
    // Each conversion starts at level 1, also after one that failed half-way.
    int profundidade = 1;
};

// Returns the pointer by reference, so that the conversion can set and clear it. It is null
// outside a conversion, and there is one for the whole program: two conversions cannot overlap.
TConversaoDoMenu *&conversaoEmCurso()
{
    static TConversaoDoMenu *c = nullptr;
    return c;
}

QVariant textoOuNuloDaConversao(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// The id is read from the same row after post(). A menu item needs it for fkPrgAgr, so the routine
// is stored before its item is.
int gravarProgramaConvertido(TConversaoDoMenu &c, const QString &nome, const QString &tipo, const QString &parametros)
{
    c.programas.append();
    c.programas.fieldByName(QStringLiteral("Nome")).setValue(nome);
    c.programas.fieldByName(QStringLiteral("Linguagem")).setValue(QStringLiteral("VCL"));
    c.programas.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    c.programas.fieldByName(QStringLiteral("Parametros")).setValue(parametros);
    c.programas.post();
    return c.programas.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
}

}

// The query is opened anew at each call on the conversion's own connection, so routines posted
// earlier in the run are counted. Longer names count too: with "Vendas" and "VendasMensais"
// stored, "Vendas" gives "Vendas_2".
QString ObterNomeDePrograma(const QString &base, const QString &linguagem)
{
    const QString nome = base.isEmpty() ? QStringLiteral("Indefinido") : base;
    db::Dataset programas(QStringLiteral("qryNomesDePrgAgr"));
    programas.setConnection(&ModuloDados->EmpresaAdm);
    programas.setLockType(db::LockType::ReadOnly);
    programas.setSql(QStringLiteral("select Nome from PrgAgr where Linguagem=:Linguagem"));
    programas.paramByName(QStringLiteral("Linguagem")).setValue(linguagem);
    programas.open();
    // Counted here rather than with LIKE, where a "_" of the name would match any character.
    int quantidade = 0;
    for (programas.first(); !programas.eof(); programas.next())
        quantidade += programas.field(0).asString().startsWith(nome, Qt::CaseInsensitive);
    return quantidade > 0 ? nome + u'_' + QString::number(quantidade) : nome;
}

// Calls itself until the depth equals the row's level, and only then writes the row. Each row
// comes in at depth 1 with parent 0: one of level 1 is written at once as a top item, one of level
// 3 goes down twice and takes the last folder as its parent.
void TMenuAgr::ImportarOpcaoDeRelatorio(int pai, const QString &sistemaDoPai, int nivel)
{
    TConversaoDoMenu &c = *conversaoEmCurso();
    if (nivel != c.profundidade) {
        // The depth only grows on the way down, so a level of 0, from a blank CODIGO, never
        // matches and ends here, as does a level above 100.
        if (c.profundidade >= 100)
            LevantarErro(QStringLiteral("Conversão do menu não pode ser efetuada porque a sequência do campo 'CODIGO' na "
                                        "tabela 'RELGER' está inválida"));
        // A deeper row hangs under the last row that has sub-items.
        ++c.profundidade;
        // Undone on return and on error alike, so the next row starts at depth 1 again.
        const auto volta = qScopeGuard([&c] { --c.profundidade; });
        ImportarOpcaoDeRelatorio(c.ultimoPai, c.sistemaDoUltimoPai, nivel);
        return;
    }
    db::Dataset &r = *c.relatorios;
    const QString sistema = r.fieldByName(QStringLiteral("SISTEMA")).asString().trimmed();
    const QString titulo = r.fieldByName(QStringLiteral("TITULO")).asString().trimmed();
    const QString descricao = r.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
    // SUBITENS counts the other codes of the same system that begin with this one: with 01, 0101
    // and 0102, row 01 counts 2 and is a folder, the others count 0 and are leaves.
    const bool pasta = r.fieldByName(QStringLiteral("SUBITENS")).asInteger() > 0;
    c.menu.append();
    c.menu.fieldByName(QStringLiteral("Modulo")).setValue(textoOuNuloDaConversao(sistema));
    c.menu.fieldByName(QStringLiteral("Grupo")).setValue(QStringLiteral("Relatório"));
    // A folder is a parent only within its own system. A deep row that follows a folder of another
    // system becomes a top item.
    if (pai > 0 && sistemaDoPai == sistema)
        c.menu.fieldByName(QStringLiteral("MenuDe")).setValue(pai);
    c.menu.fieldByName(QStringLiteral("Ordem")).setValue(c.ordem);
    c.ordem += 10;
    if (titulo.isEmpty()) {
        c.menu.fieldByName(QStringLiteral("Legenda")).setValue(descricao);
    } else {
        c.menu.fieldByName(QStringLiteral("Legenda")).setValue(titulo);
        c.menu.fieldByName(QStringLiteral("Hint")).setValue(descricao);
    }
    // Only a leaf gets a routine. NUMERO 37 gives the parameters "id=37,Versao=1".
    if (!pasta) {
        const QString nome = ObterNomeDePrograma(
            CriarIdentificadorValido(nullptr, r.fieldByName(QStringLiteral("TITULO")).asString()), QStringLiteral("VCL"));
        c.menu.fieldByName(QStringLiteral("fkPrgAgr"))
            .setValue(gravarProgramaConvertido(
                c, nome, QStringLiteral("Relatório"),
                QStringLiteral("id=") + r.fieldByName(QStringLiteral("NUMERO")).asString() + QStringLiteral(",Versao=1")));
    }
    c.menu.post();
    if (pasta) {
        c.ultimoPai = c.menu.fieldByName(QStringLiteral("idMenuAgr")).asInteger();
        c.sistemaDoUltimoPai = sistema;
    }
}

// One table row becomes four items and three routines: a group with the table's title and, under
// it, the edit, query and listing commands.
void TMenuAgr::ImportarOpcaoDeEntidade()
{
    TConversaoDoMenu &c = *conversaoEmCurso();
    db::Dataset &e = *c.entidades;
    const QVariant modulo = textoOuNuloDaConversao(e.fieldByName(QStringLiteral("SISTEMA")).asString().trimmed());
    const QString descricao = e.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
    const QString tabela = e.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    // Leaves the new row unposted, so that the caller can still add MenuDe and fkPrgAgr before its
    // own post().
    auto novoItem = [&c, &modulo, &descricao](int ordem, const QString &legenda) {
        c.menu.append();
        c.menu.fieldByName(QStringLiteral("Modulo")).setValue(modulo);
        c.menu.fieldByName(QStringLiteral("Grupo")).setValue(QStringLiteral("Tabela"));
        c.menu.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        c.menu.fieldByName(QStringLiteral("Legenda")).setValue(legenda);
        c.menu.fieldByName(QStringLiteral("Hint")).setValue(descricao);
    };
    novoItem(c.ordem, e.fieldByName(QStringLiteral("TITULO")).asString().trimmed());
    c.ordem += 10;
    c.menu.post();
    // Read before the loop: the next append() moves the dataset off the group's row.
    const int grupo = c.menu.fieldByName(QStringLiteral("idMenuAgr")).asInteger();
    const QString identificador = CriarIdentificadorValido(nullptr, tabela);
    struct TComando {
        int ordem;
        const char *legenda;
        const char *prefixo;
        const char *tipo;
    };
    static const TComando comandos[] = {{10, "Edição...", "EdicaoDaTabela", "Edição"},
                                        {20, "Consulta...", "ConsultaDaTabela", "Consulta"},
                                        {30, "Listagem...", "ListagemDaTabela", "Listagem"}};
    for (const TComando &comando : comandos) {
        // The prefix keeps the three routines of one table apart, as they share the identifier.
        const int programa =
            gravarProgramaConvertido(c, QString::fromUtf8(comando.prefixo) + identificador, QString::fromUtf8(comando.tipo),
                                     QStringLiteral("Entidade=") + tabela + QStringLiteral(",Versao=1"));
        novoItem(comando.ordem, QString::fromUtf8(comando.legenda));
        c.menu.fieldByName(QStringLiteral("MenuDe")).setValue(grupo);
        c.menu.fieldByName(QStringLiteral("fkPrgAgr")).setValue(programa);
        c.menu.post();
    }
}

void ConverterMenuAntigo()
{
    if (!ModuloDados)
        return;
    TConversaoDoMenu c;
    c.menu.setConnection(&ModuloDados->EmpresaAdm);
    c.menu.setSql(QStringLiteral("select top 1 * from MenuAgr"));
    c.menu.open();
    // Any item at all, whatever its origin, rules the conversion out. The same open dataset then
    // takes the new rows.
    if (!c.menu.isEmpty())
        return;

    db::Dataset relatorios(QStringLiteral("qryRelgerConversao"));
    relatorios.setConnection(&ModuloDados->EmpresaAdm);
    relatorios.setLockType(db::LockType::ReadOnly);
    // The generic rows (no system) first on every engine: PostgreSQL sorts nulls last.
    relatorios.setSql(QStringLiteral(
        "SELECT NUMERO,CODIGO,DESCRICAO,NOME,TITULO,SISTEMA,(select count(*) from RELGER t where t.CODIGO<>RELGER.CODIGO "
        "and t.CODIGO like RELGER.CODIGO+'%' and coalesce(t.SISTEMA,'')=coalesce(RELGER.SISTEMA,'')) as SUBITENS FROM "
        "RELGER ORDER BY CASE WHEN SISTEMA IS NULL THEN 0 ELSE 1 END,SISTEMA,CODIGO"));
    try {
        relatorios.open();
    } catch (const std::exception &) {
        // A database without the former report menu has nothing to convert.
        return;
    }

    // One transaction: a conversion that fails leaves no rows behind and runs again next time.
    db::TransactionGuard transacao(ModuloDados->EmpresaAdm);
    conversaoEmCurso() = &c;
    // The pointer leads to a local of this call, so it has to be cleared on every exit.
    const auto fim = qScopeGuard([] { conversaoEmCurso() = nullptr; });
    c.programas.setConnection(&ModuloDados->EmpresaAdm);
    c.programas.setSql(QStringLiteral("SELECT * FROM PrgAgr WHERE idPrgAgr is null"));
    c.programas.open();
    c.relatorios = &relatorios;

    // Settled over the whole table before the first row is converted, since one odd code changes
    // the reading of all: 01 and 0101 are levels 1 and 2, but with a code 101 among them each
    // character is a level and they become 2 and 4.
    for (relatorios.first(); !relatorios.eof(); relatorios.next())
        if (relatorios.fieldByName(QStringLiteral("CODIGO")).asString().trimmed().size() % 2 != 0)
            c.codigosEmPares = false;
    c.ordem = 10;
    c.ultimoPai = 0;
    c.sistemaDoUltimoPai.clear();
    for (relatorios.first(); !relatorios.eof(); relatorios.next()) {
        const int tamanho = int(relatorios.fieldByName(QStringLiteral("CODIGO")).asString().trimmed().size());
        TMenuAgr::ImportarOpcaoDeRelatorio(0, QString(), c.codigosEmPares ? tamanho / 2 : tamanho);
    }
    relatorios.close();

    db::Dataset entidades(QStringLiteral("qryTabAgrConversao"));
    entidades.setConnection(&ModuloDados->EmpresaAdm);
    entidades.setLockType(db::LockType::ReadOnly);
    entidades.setSql(
        QStringLiteral("SELECT NUMERO,DESCRICAO,NOME,TITULO,SISTEMA FROM TABAGR WHERE CODIGO IS NOT NULL ORDER BY CODIGO"));
    try {
        entidades.open();
    } catch (const std::exception &) {
        // Without the table menu the reports already converted are kept; leaving here without the
        // commit would undo them.
        transacao.commit();
        return;
    }
    c.entidades = &entidades;
    c.ordem = 10;
    for (entidades.first(); !entidades.eof(); entidades.next())
        TMenuAgr::ImportarOpcaoDeEntidade();
    transacao.commit();
}

// Links by name: each VCL routine takes the unlinked FormAgr rows whose Form equals its Nome. The
// first query only asks whether any row is unlinked, which spares the run over all routines once
// there is none.
void VincularFormAgrAosProgramas()
{
    if (!ModuloDados)
        return;
    db::Dataset livres(QStringLiteral("qryFormAgrSemPrograma"));
    livres.setConnection(&ModuloDados->EmpresaAdm);
    livres.setLockType(db::LockType::ReadOnly);
    livres.setSql(QStringLiteral("select top 1 * from FormAgr where fkPrgAgr is null"));
    livres.open();
    if (livres.isEmpty())
        return;
    livres.close();
    db::Dataset programas(QStringLiteral("qryProgramasVCL"));
    programas.setConnection(&ModuloDados->EmpresaAdm);
    programas.setLockType(db::LockType::ReadOnly);
    programas.setSql(QStringLiteral("select idPrgAgr, Nome from PrgAgr where Linguagem='VCL'"));
    programas.open();
    db::Dataset vincular(QStringLiteral("qryVincularFormAgr"));
    vincular.setConnection(&ModuloDados->EmpresaAdm);
    // Only the changes without a routine: one already linked stays with its own.
    vincular.setSql(QStringLiteral("update FormAgr set fkPrgAgr=:fkPrgAgr where Form=:Form and fkPrgAgr is null"));
    for (programas.first(); !programas.eof(); programas.next()) {
        vincular.paramByName(QStringLiteral("fkPrgAgr")).setValue(programas.field(0).asInteger());
        vincular.paramByName(QStringLiteral("Form")).setValue(programas.field(1).asString());
        vincular.execSQL();
    }
}

// The column is part of DOCPAGCC's own schema.
void GarantirColunaReembolsavel() {}
