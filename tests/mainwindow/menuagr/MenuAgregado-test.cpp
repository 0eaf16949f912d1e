// The company's own menu items on a real company database: the one-time conversion of the
// former report and table menus, the items built into a menu bar, their names and clicks.
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/ConversaoDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Tag.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Works on the connected module's company database through ModuloDados->EmpresaAdm and on bare
// QMenuBar objects, without a main window. Messages go to the presenter, where the tests read
// them.
class MenuAgregado : public ModuloConectado {
protected:
    static void executar(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Gives each row as its fields joined by '|', so a whole result can be compared as a list of
    // texts. Nullable columns are best wrapped in coalesce by the query, as the text of a null is
    // left to asString().
    static QStringList linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << d.field(i).asString();
            r << campos.join(u'|');
        }
        return r;
    }
    // count(*) and max() return one row even for an empty table, so first() has an element here
    // and in inserirItem.
    static int contar(const QString &tabela) { return linhas(QStringLiteral("select count(*) from ") + tabela).first().toInt(); }
    static int inserirItem(const QString &valores)
    {
        executar(QStringLiteral("insert into MenuAgr (Modulo, Grupo, MenuDe, Ordem, Legenda, Hint, Nome, fkPrgAgr) values (")
                 + valores + u')');
        return linhas(QStringLiteral("select max(idMenuAgr) from MenuAgr")).first().toInt();
    }
    // The converted items in the order they were written, with their parent's caption and
    // their routine.
    static QStringList convertidos(const QString &grupo)
    {
        // each column named, as an engine may give unnamed expressions one name
        return linhas(QStringLiteral("select m.Legenda, coalesce(m.Modulo,'') Modulo, m.Ordem, coalesce(m.Hint,'') Hint, "
                                     "coalesce(p.Legenda,'') Pai, coalesce(g.Nome,'') Nome, coalesce(g.Tipo,'') Tipo, "
                                     "coalesce(g.Parametros,'') Parametros, coalesce(g.Linguagem,'') Linguagem from MenuAgr m "
                                     "left join MenuAgr p on p.idMenuAgr=m.MenuDe left join PrgAgr g on "
                                     "g.idPrgAgr=m.fkPrgAgr where m.Grupo='%1' order by m.idMenuAgr")
                          .arg(grupo));
    }
    // Looks at this menu's own actions only, not at those of its submenus. The separator before
    // the items is counted, since its name passes the same check.
    static QStringList nomes(QMenu *menu)
    {
        QStringList r;
        for (QAction *a : menu->actions())
            if (EhItemDoMenuAgregado(a->objectName()))
                r << a->objectName();
        return r;
    }
    static QMenu *topo(QMenuBar &barra, const char *nome) { return barra.findChild<QMenu *>(QLatin1String(nome)); }
    // What was shown since the last mark.
    QStringList novos() const { return presenter.texts().mid(vistos); }
    // Number of messages already seen. A test sets it to presenter.texts().size() just before the
    // step it checks, and novos() then returns what that step added; left at 0, it returns
    // everything.
    qsizetype vistos = 0;
};

// A null pointer becomes SQL null, while an empty text becomes ''. Texts are quoted as they stand,
// so they must not hold an apostrophe.
void inserirRelger(int numero, const char *codigo, const char *titulo, const char *descricao, const char *sistema)
{
    auto texto = [](const char *v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("null"); };
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into RELGER (NUMERO, CODIGO, TITULO, DESCRICAO, SISTEMA) values "
                                                   "(%1, %2, %3, %4, %5)")
                                        .arg(numero)
                                        .arg(texto(codigo), texto(titulo), texto(descricao), texto(sistema)));
}

// Codes in pairs, generic rows first, then by system and code: a row hangs under the last
// earlier row with sub-items of its own system, whatever that row's level; of another system
// it is a top item. Equal titles get numbered routine names; a folder has no routine.
TEST_F(MenuAgregado, ConversaoDosRelatoriosEDasTabelasUmaVez)
{
    const int programasAntes = contar(QStringLiteral("PrgAgr"));
    inserirRelger(9, "01", "Geral", "Relatório geral", nullptr);
    inserirRelger(1, "01", "Bancos", "Relatórios de bancos", "BO");
    inserirRelger(2, "0101", "Saldos", "Saldos do dia", "BO");
    // 0001 is a second-level code in pairs, but the last row with sub-items at this point is
    // Bancos of BO, so Avulso becomes a top item of SF.
    inserirRelger(10, "0001", "Avulso", "x", "SF");
    inserirRelger(3, "01", "Vendas", "Vendas", "SF");
    inserirRelger(4, "0101", "Por cliente", "", "SF");
    inserirRelger(5, "010101", "Resumo", "d", "SF");
    inserirRelger(6, "010102", "Resumo", "d", "SF");
    // 0102 would seem to belong to Vendas, yet it hangs under Por cliente, the last row before it
    // that has sub-items. The expected list holds this parent.
    inserirRelger(7, "0102", "Por produto", "", "SF");
    // Without a title the description becomes the caption, the hint stays empty and the routine is
    // named Indefinido.
    inserirRelger(8, "02", "", "Estoque geral", "SF");
    // The generic Frota comes before Clientes VIP although written after it, and the row with a
    // null CODIGO is left out of the conversion without an error, unlike a null code in RELGER.
    executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO, DESCRICAO, SISTEMA, CODIGO) values "
                            "(1, 'ClienteVip', 'Clientes VIP', 'Clientes especiais', 'SF', '02'), "
                            "(2, 'frota', 'Frota', 'Veículos', null, '01'), "
                            "(3, 'SemCodigo', 'Sem código', '', 'SF', null)"));

    ConverterMenuAntigo();

    // The tail shared by the items that have a routine: its Tipo, its Parametros with the row's
    // NUMERO, and its Linguagem. For NUMERO 9 it reads |Relatório|id=9,Versao=1|VCL.
    const QString rel = QStringLiteral("|Relatório|id=%1,Versao=1|VCL");
    // Ordem runs by tens through the whole group, across systems and levels, so Estoque geral, the
    // tenth row, gets 100. The folders Bancos, Vendas and Por cliente have empty routine fields.
    EXPECT_EQ(convertidos(QStringLiteral("Relatório")),
              (QStringList{QStringLiteral("Geral||10|Relatório geral||Geral") + rel.arg(9),
                           QStringLiteral("Bancos|BO|20|Relatórios de bancos|||||"),
                           QStringLiteral("Saldos|BO|30|Saldos do dia|Bancos|Saldos") + rel.arg(2),
                           QStringLiteral("Avulso|SF|40|x||Avulso") + rel.arg(10),
                           QStringLiteral("Vendas|SF|50|Vendas|||||"),
                           QStringLiteral("Por cliente|SF|60||Vendas||||"),
                           QStringLiteral("Resumo|SF|70|d|Por cliente|Resumo") + rel.arg(5),
                           QStringLiteral("Resumo|SF|80|d|Por cliente|Resumo_1") + rel.arg(6),
                           QStringLiteral("Por produto|SF|90||Por cliente|PorProduto") + rel.arg(7),
                           QStringLiteral("Estoque geral|SF|100|||Indefinido") + rel.arg(8)}));
    // The group item of each table, then its three commands.
    auto comandos = [](const QString &pai, const QString &modulo, int ordem, const QString &dica, const QString &tabela,
                       const QString &id) {
        const QString p = QStringLiteral("|Entidade=%1,Versao=1|VCL").arg(tabela);
        return QStringList{QStringLiteral("%1|%2|%3|%4|||||").arg(pai, modulo).arg(ordem).arg(dica),
                           QStringLiteral("Edição...|%1|10|%2|%3|EdicaoDaTabela%4|Edição").arg(modulo, dica, pai, id) + p,
                           QStringLiteral("Consulta...|%1|20|%2|%3|ConsultaDaTabela%4|Consulta").arg(modulo, dica, pai, id) + p,
                           QStringLiteral("Listagem...|%1|30|%2|%3|ListagemDaTabela%4|Listagem").arg(modulo, dica, pai, id) + p};
    };
    // Here Ordem counts within each parent: the tables get 10 and 20, and the commands below each
    // of them start again at 10.
    const QStringList tabelas =
        comandos(QStringLiteral("Frota"), QString(), 10, QStringLiteral("Veículos"), QStringLiteral("frota"),
                 QStringLiteral("Frota"))
        + comandos(QStringLiteral("Clientes VIP"), QStringLiteral("SF"), 20, QStringLiteral("Clientes especiais"),
                   QStringLiteral("ClienteVip"), QStringLiteral("ClienteVip"));
    EXPECT_EQ(convertidos(QStringLiteral("Tabela")), tabelas);

    // Done once: the next build finds rows and writes nothing.
    const int itens = contar(QStringLiteral("MenuAgr"));
    const int programas = contar(QStringLiteral("PrgAgr"));
    // Seven reports have a routine, ten rows less the three folders, and two tables have three
    // commands each.
    EXPECT_EQ(programas - programasAntes, 7 + 6);
    ConverterMenuAntigo();
    EXPECT_EQ(contar(QStringLiteral("MenuAgr")), itens);
    EXPECT_EQ(contar(QStringLiteral("PrgAgr")), programas);
}

// Odd codes count one level a character.
TEST_F(MenuAgregado, CodigosDeTamanhoImparContamUmNivelPorCaractere)
{
    // Beside one-character codes, 11 is read as second level and hangs under Compras. Read in
    // pairs it would be a first-level code, as 01 is in the test above.
    inserirRelger(1, "1", "Compras", "", "SF");
    inserirRelger(2, "11", "Por fornecedor", "", "SF");
    inserirRelger(3, "2", "Caixa", "", "SF");
    ConverterMenuAntigo();
    const QStringList r = convertidos(QStringLiteral("Relatório"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("Por fornecedor|SF|20||Compras|PorFornecedor"))) << r[1].toStdString();
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("Caixa|SF|30|||Caixa"))) << r[2].toStdString();
}

// A level of 0 stops the conversion with its message, shown once by the build, which goes on
// with the items that exist; nothing was written, so the next build converts.
TEST_F(MenuAgregado, CodigoInvalidoNaoDeixaLinhasEAProximaMontagemConverte)
{
    const int programasAntes = contar(QStringLiteral("PrgAgr"));
    // BO sorts before SF, so a valid row is handled before the bad one. The zero counts below show
    // that this row too leaves nothing behind.
    inserirRelger(1, "01", "Bancos", "", "BO");
    inserirRelger(2, nullptr, "Sem código", "", "SF");
    try {
        ConverterMenuAntigo();
        FAIL() << "the conversion went through";
    } catch (const EErro &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Conversão do menu não pode ser efetuada porque a sequência do campo "
                                                    "'CODIGO' na tabela 'RELGER' está inválida")))
            << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("Método: TMenuAgr::ImportarOpcaoDeRelatorio"))) << e.what();
    }
    EXPECT_EQ(contar(QStringLiteral("MenuAgr")), 0);
    EXPECT_EQ(contar(QStringLiteral("PrgAgr")), programasAntes);

    QMenuBar barra;
    // The regular menus must be there first, since the user items are added to them. The mark is
    // taken afterwards so that only the messages of the second build step count.
    MontarMenus(&barra, QStringLiteral("SF"));
    vistos = presenter.texts().size();
    MontarMenuAgregado(&barra, QStringLiteral("SF"), QStringLiteral("Financeiro"));
    ASSERT_EQ(novos().size(), 1) << novos().join(u'\n').toStdString();
    EXPECT_TRUE(novos().first().contains(QStringLiteral("está inválida")));
    EXPECT_TRUE(nomes(topo(barra, "Relatorio")).isEmpty());

    // With MenuAgr still empty the conversion is tried again. It now writes both rows, BO's
    // included, although only the SF report shows in this bar.
    executar(QStringLiteral("update RELGER set CODIGO='02' where NUMERO=2"));
    vistos = presenter.texts().size();
    AtualizarMenuAgregado(&barra, QStringLiteral("SF"), QStringLiteral("Financeiro"));
    EXPECT_TRUE(novos().isEmpty()) << novos().join(u'\n').toStdString();
    EXPECT_EQ(contar(QStringLiteral("MenuAgr")), 2);
    EXPECT_EQ(nomes(topo(barra, "Relatorio")).size(), 2) << "the separator and the SF report";
}

// One existing row in MenuAgr stops the conversion of both sources, whatever its group: the row
// written here is in Tabela, and the report of RELGER is not converted either.
TEST_F(MenuAgregado, TabelaComUmaLinhaNuncaEConvertida)
{
    inserirItem(QStringLiteral("null, 'Tabela', null, 10, 'Manual', null, 'Manual', null"));
    inserirRelger(1, "01", "Bancos", "", "SF");
    executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO, SISTEMA, CODIGO) values (1, 'frota', 'Frota', null, '01')"));
    ConverterMenuAntigo();
    EXPECT_EQ(contar(QStringLiteral("MenuAgr")), 1);
}

// Stored screen changes without a routine are linked to the screen routine of their name;
// those already linked, and routines of other languages, are left alone.
TEST_F(MenuAgregado, AlteracoesDeTelaSemRotinaGanhamARotinaDaTela)
{
    // Two screen routines carry the same name. The unlinked change a takes the first, with the
    // lower key, and c keeps its link to the second, which shows that an existing link is not
    // replaced.
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('TelaDeTeste', 'VCL', 'Tela')"));
    const int tela = linhas(QStringLiteral("select max(idPrgAgr) from PrgAgr")).first().toInt();
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('RotinaDeTeste', 'PAS', 'Rotina')"));
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('TelaDeTeste', 'VCL', 'Tela')"));
    const int outra = linhas(QStringLiteral("select max(idPrgAgr) from PrgAgr")).first().toInt();
    executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Form, Nome) values (null, 'TelaDeTeste', 'a'), "
                            "(null, 'RotinaDeTeste', 'b'), (%1, 'TelaDeTeste', 'c')")
                 .arg(outra));
    VincularFormAgrAosProgramas();
    // b stays unlinked because the routine of its name is a PAS routine, not a VCL screen;
    // coalesce prints the null as 0.
    EXPECT_EQ(linhas(QStringLiteral("select Nome, coalesce(fkPrgAgr, 0) from FormAgr order by Nome")),
              (QStringList{QStringLiteral("a|%1").arg(tela), QStringLiteral("b|0"), QStringLiteral("c|%1").arg(outra)}));
}

// Generic rows and the system's are merged by Ordem at every level, other systems' rows are
// left out (also below a generic parent); a group without rows gets no separator.
TEST_F(MenuAgregado, ItensDoSistemaEGenericosPorOrdemEmCadaNivel)
{
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('Rotina', 'VCL', 'Tela')"));
    const QString prg = linhas(QStringLiteral("select max(idPrgAgr) from PrgAgr")).first();
    // The rows that can run share one routine; G and G3 have none, G being a folder and G3 an item
    // with nothing to run.
    const int a = inserirItem(QStringLiteral("null, 'Relatório', null, 20, 'Geral A', 'Dica A', 'A', %1").arg(prg));
    const int b = inserirItem(QStringLiteral("'SF', 'Relatório', null, 10, 'Do SF', 'Dica B', 'B', %1").arg(prg));
    const int c = inserirItem(QStringLiteral("'BO', 'Relatório', null, 15, 'Do BO', null, 'C', %1").arg(prg));
    const int g = inserirItem(QStringLiteral("null, 'Relatório', null, 30, 'Pasta', null, 'G', null"));
    const int g1 = inserirItem(QStringLiteral("'SF', 'Relatório', %1, 20, 'G1', null, 'G1', %2").arg(g).arg(prg));
    const int g2 = inserirItem(QStringLiteral("'BO', 'Relatório', %1, 10, 'G2', null, 'G2', %2").arg(g).arg(prg));
    const int g3 = inserirItem(QStringLiteral("null, 'Relatório', %1, 30, 'G3', null, 'G3', null").arg(g));
    inserirItem(QStringLiteral("'BO', 'Tabela', null, 10, 'Só no BO', null, 'T', %1").arg(prg));
    auto nome = [](int id, const char *n) { return NomeDoItemDoMenuAgregado(id, QString::fromLatin1(n)); };

    QMenuBar barra;
    MontarMenus(&barra, QStringLiteral("SF"));
    // Counted before any user item is added, so it is also the index of the first one: the
    // separator is at regulares, Do SF at regulares + 1 and the folder at regulares + 3.
    const int regulares = int(topo(barra, "Relatorio")->actions().size());
    AtualizarMenuAgregado(&barra, QStringLiteral("SF"), QStringLiteral("Financeiro"));
    // The second call has to replace the first one's items, not add to them. Four remain: the
    // separator, B with Ordem 10, A with 20 and G with 30; C has 15 but belongs to BO.
    AtualizarMenuAgregado(&barra, QStringLiteral("SF"), QStringLiteral("Financeiro"));
    QMenu *relatorio = topo(barra, "Relatorio");
    EXPECT_EQ(nomes(relatorio),
              (QStringList{QStringLiteral("_MenuAgr_SepRelatorio"), nome(b, "B"), nome(a, "A"), nome(g, "G")}));
    EXPECT_EQ(relatorio->actions().size(), regulares + 4) << "one set after two builds";
    EXPECT_TRUE(relatorio->actions().at(regulares)->isSeparator());
    EXPECT_TRUE(nomes(topo(barra, "Tabela")).isEmpty());
    EXPECT_EQ(SistemaDaUltimaMontagem(), QStringLiteral("SF"));
    EXPECT_EQ(DescricaoDaUltimaMontagem(), QStringLiteral("Financeiro"));

    QAction *itemB = relatorio->actions().at(regulares + 1);
    EXPECT_EQ(itemB->text(), QStringLiteral("Do SF"));
    EXPECT_EQ(itemB->toolTip(), QStringLiteral("Dica B"));
    EXPECT_EQ(itemB->statusTip(), QStringLiteral("Dica B"));
    // Tag 0 is the Tag that ItemPertenceAoSistema accepts in every system, so user items are not
    // hidden by the rules for the program's own items.
    EXPECT_EQ(ui::tag(itemB), 0);
    EXPECT_EQ(TagDoItem(itemB->objectName()), 0);
    EXPECT_EQ(ui::owner(itemB), relatorio);
    EXPECT_TRUE(ItemDoMenuDisponivel(itemB->objectName()));
    QMenu *pasta = relatorio->actions().at(regulares + 3)->menu();
    ASSERT_NE(pasta, nullptr);
    EXPECT_EQ(pasta->title(), QStringLiteral("Pasta"));
    EXPECT_EQ(nomes(pasta), (QStringList{nome(g1, "G1"), nome(g3, "G3")}));
    EXPECT_FALSE(ItemDoMenuDisponivel(nome(g3, "G3"))) << "no routine, nothing to run";
    EXPECT_FALSE(ItemDoMenuDisponivel(nome(g, "G")));

    MontarMenus(&barra, QStringLiteral("BO"));
    AtualizarMenuAgregado(&barra, QStringLiteral("BO"), QStringLiteral("Tesouraria"));
    // BO's report menu has another object name, and the menus were built anew, so the pointer from
    // SF is not used again.
    relatorio = topo(barra, "RelatorioMB");
    ASSERT_NE(relatorio, nullptr);
    EXPECT_EQ(nomes(relatorio),
              (QStringList{QStringLiteral("_MenuAgr_SepRelatorio"), nome(c, "C"), nome(a, "A"), nome(g, "G")}));
    EXPECT_EQ(nomes(relatorio->findChild<QMenu *>(nome(g, "G"))), (QStringList{nome(g2, "G2"), nome(g3, "G3")}));
    EXPECT_EQ(nomes(topo(barra, "Tabela")).size(), 2);

    // A rebuild frees what a routine started from a sub-item made with the folder as owner,
    // and the removal leaves nothing of the items.
    QPointer<QWidget> janela = new QWidget;
    // Stands for a window whose owner is the folder's menu. The rebuild deletes that menu and with
    // it what it owns; the QPointer turns null when the widget goes.
    ui::setOwner(janela, relatorio->findChild<QMenu *>(nome(g, "G")));
    AtualizarMenuAgregado(&barra, QStringLiteral("BO"), QStringLiteral("Tesouraria"));
    EXPECT_TRUE(janela.isNull());
    RemoverTodosOsItensAgregados(&barra);
    for (QAction *t : barra.actions())
        if (t->menu())
            EXPECT_TRUE(nomes(t->menu()).isEmpty()) << t->objectName().toStdString();
    EXPECT_FALSE(ItemDoMenuDisponivel(nome(c, "C"))) << "the dispatcher forgets freed items";
}

// The key and the requester name come back from the item's name as they were put in.
TEST_F(MenuAgregado, NomeDoItemDevolveChaveESolicitante)
{
    // erro decides the kind of case: null means the name decodes into id and solicitante,
    // otherwise the click must throw with a message that starts with it.
    struct Caso {
        const char *nome;
        int id;
        const char *solicitante;
        const char *erro;
    };
    // The key ends at the first underscore after it, and the rest is the name, underscores
    // included. That underscore is required even before an empty name: _MenuAgr_7_ is valid,
    // _MenuAgr_7 is not. A key of 0 or one that is no number is refused.
    const Caso casos[] = {
        {"_MenuAgr_12_Nome_Com_Sublinhado", 12, "Nome_Com_Sublinhado", nullptr},
        {"_MenuAgr_7_", 7, "", nullptr},
        {"_MenuAgr_7", 0, nullptr, "Linha de código retornou resultado inválido"},
        {"_MenuAgr_0_Nome", 0, nullptr, "Opção de menu inválida"},
        {"_MenuAgr_x_Nome", 0, nullptr, "Opção de menu inválida"},
    };
    TCliqueDeMenu clique;
    for (const Caso &c : casos) {
        if (!c.erro) {
            const TItemDoMenuAgregado item = DecodificarItemDoMenuAgregado(QString::fromLatin1(c.nome));
            EXPECT_EQ(item.idMenuAgr, c.id) << c.nome;
            EXPECT_EQ(item.Nome, QString::fromLatin1(c.solicitante)) << c.nome;
            continue;
        }
        QAction acao(QString::fromLatin1(c.nome));
        acao.setObjectName(QString::fromLatin1(c.nome));
        try {
            // Called directly so that the exception reaches the test; through a triggered action
            // it would end as a shown message.
            clique.OnClickNoItemDoMenu(&acao);
            ADD_FAILURE() << c.nome;
        } catch (const EErro &e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.erro))) << c.nome << ": " << e.what();
            EXPECT_TRUE(texto.contains(QStringLiteral("Método: TCliqueDeMenu::OnClickNoItemDoMenu"))) << e.what();
        }
    }
    QObject outro;
    try {
        clique.OnClickNoItemDoMenu(&outro);
        ADD_FAILURE() << "a sender that is no menu item";
    } catch (const EErro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Método chamado de componente inválido")));
    }
}

// A click reads its row and hands its routine to the runner; a row deleted after the build, and
// a stored name a component may not carry, are told.
TEST_F(MenuAgregado, CliqueLevaARotinaDaLinhaOuDizOQueFalta)
{
    // Routine 55 is not written, so the message that program 55 was not found shows that the row's
    // fkPrgAgr reached the runner.
    const int item = inserirItem(QStringLiteral("'SF', 'Relatório', null, 10, 'Vendas', null, 'Vendas_Do_Mes', 55"));
    const int estranho = inserirItem(QStringLiteral("'SF', 'Relatório', null, 20, 'Estranho', null, 'com espaço', 56"));
    const int apagado = inserirItem(QStringLiteral("'SF', 'Relatório', null, 30, 'Apagado', null, 'Apagado', 57"));
    QMenuBar barra;
    MontarMenus(&barra, QStringLiteral("SF"));
    AtualizarMenuAgregado(&barra, QStringLiteral("SF"), QStringLiteral("Financeiro"));
    // Deleted after the build, so the action is still in the menu but the click, which reads the
    // row anew, no longer finds it.
    executar(QStringLiteral("delete from MenuAgr where idMenuAgr=%1").arg(apagado));

    struct Caso {
        QString nome;
        QString mensagem;
    };
    const Caso casos[] = {
        {NomeDoItemDoMenuAgregado(item, QStringLiteral("Vendas_Do_Mes")), QStringLiteral("Programa nº 55 não foi encontrado")},
        {NomeDoItemDoMenuAgregado(apagado, QStringLiteral("Apagado")), QStringLiteral("Opção de menu não encontrada")},
        {NomeDoItemDoMenuAgregado(estranho, QStringLiteral("com espaço")),
         QStringLiteral("A opção de menu 'Estranho' não pode ser executada porque seu nome 'com espaço' tem caracteres "
                        "inválidos")},
    };
    for (const Caso &c : casos) {
        QAction *acao = topo(barra, "Relatorio")->findChild<QAction *>(c.nome);
        ASSERT_NE(acao, nullptr) << c.nome.toStdString();
        vistos = presenter.texts().size();
        acao->trigger();
        ASSERT_EQ(novos().size(), 1) << c.nome.toStdString();
        EXPECT_TRUE(novos().first().startsWith(c.mensagem)) << novos().first().toStdString();
    }
    // Reached by name, the same road.
    vistos = presenter.texts().size();
    // True says only that the item was found and run: the routine is still missing. A name that is
    // not in the menu gives false.
    EXPECT_TRUE(ExecutarItemDoMenu(casos[0].nome));
    EXPECT_TRUE(novos().join(u'\n').contains(casos[0].mensagem));
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("_MenuAgr_999_Inexistente")));
}

// The result is a comma-separated list of quoted entries, key=path, with the quotes of a caption
// doubled. Clientes comes first though Vendas has the lower key, and its path starts with a slash
// because a generic item has no system name.
TEST_F(MenuAgregado, MenusDoProgramaListamOsItensQueORodam)
{
    const int vendas = inserirItem(QStringLiteral("'SF', 'Relatório', null, 10, 'Vendas', null, 'V', 5"));
    const int clientes = inserirItem(QStringLiteral("null, 'Tabela', null, 10, 'Clientes \"VIP\"', null, 'C', 5"));
    inserirItem(QStringLiteral("'SF', 'Relatório', null, 20, 'Outro', null, 'O', 6"));
    // Starts at a value the function is not expected to give, so the 2 is known to have been
    // written; the second call must then bring it down to 0.
    int quantidade = -1;
    EXPECT_EQ(ObterMenusDoPrograma(5, quantidade),
              QStringLiteral("\"%1=/Tabela/.../Clientes \"\"VIP\"\"\",\"%2=Financeiro/Relatório/.../Vendas\"")
                  .arg(clientes)
                  .arg(vendas));
    EXPECT_EQ(quantidade, 2);
    EXPECT_EQ(ObterMenusDoPrograma(7, quantidade), QString());
    EXPECT_EQ(quantidade, 0);
}

}
