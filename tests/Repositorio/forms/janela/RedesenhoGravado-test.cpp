// The stored redesign of a panel: one row per routine and panel, read back from Fonte or,
// for older rows, from Parametros.
#include "RedesenhoFixture.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "platform/db/Dataset.h"

#include <QLabel>

namespace {

class RedesenhoGravadoTest : public ModuloConectado {
protected:
    // Counts the stored redesigns of a panel over all routines, since the query filters on Painel
    // and Nome but not on fkPrgAgr. A panel stored once for routine 7 and once for routine 8
    // counts 2.
    int Linhas(const QString &painel)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select count(*) from FormAgr where Painel=:Painel and Nome='Redesenho de painel'"));
        q.paramByName(QStringLiteral("Painel")).setValue(painel);
        q.open();
        return q.field(0).value().toInt();
    }
};

TEST_F(RedesenhoGravadoTest, UmaLinhaPorPainelETextoSubstituido)
{
    db::Connection &c = ModuloDados->Empresa;
    // Nothing is stored yet: a missing row reads as an empty text, not as an error.
    EXPECT_TRUE(LerRedesenhoGravado(c, 7, QStringLiteral("pnlDados")).isEmpty());
    GravarRedesenho(c, 7, QStringLiteral("pnlDados"), QStringLiteral("[lblA],Left=1"));
    // Same routine and panel as the call before, so this text must replace Left=1 instead of
    // adding a row. With routine 8 below, pnlDados ends with two rows, not three.
    GravarRedesenho(c, 7, QStringLiteral("pnlDados"), QStringLiteral("[lblA],Left=2"));
    GravarRedesenho(c, 8, QStringLiteral("pnlDados"), QStringLiteral("[lblA],Left=3"));
    // A name with a quote goes as a parameter, not into the statement.
    GravarRedesenho(c, 7, QStringLiteral("pnl'O"), QStringLiteral("[lblA],Left=4"));
    EXPECT_EQ(Linhas(QStringLiteral("pnlDados")), 2);
    EXPECT_EQ(LerRedesenhoGravado(c, 7, QStringLiteral("pnlDados")), QStringLiteral("[lblA],Left=2"));
    EXPECT_EQ(LerRedesenhoGravado(c, 8, QStringLiteral("pnlDados")), QStringLiteral("[lblA],Left=3"));
    EXPECT_EQ(LerRedesenhoGravado(c, 7, QStringLiteral("pnl'O")), QStringLiteral("[lblA],Left=4"));
    // Routine 9 has no row of its own, and the texts of routines 7 and 8 for the same panel must
    // not be handed to it.
    EXPECT_TRUE(LerRedesenhoGravado(c, 9, QStringLiteral("pnlDados")).isEmpty());
}

TEST_F(RedesenhoGravadoTest, FonteEmBrancoLeParametros)
{
    db::Connection &c = ModuloDados->Empresa;
    // Fonte holds two blanks here and null in the next row. Both have to count as having no text,
    // so the reader falls back to Parametros and finds Left=9 and Left=8.
    c.execute(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros, Fonte) values "
                             "(5, 'pnlVelho', 'Redesenho de painel', '[lblA],Left=9', '  ')"));
    c.execute(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros, Fonte) values "
                             "(5, 'pnlNulo', 'Redesenho de painel', '[lblA],Left=8', null)"));
    // Same routine and a filled Parametros, but another Nome: the row is no redesign and must read
    // as empty.
    c.execute(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros) values "
                             "(5, 'pnlOutro', 'Campo editado', 'Tabela=X,Campo=Y')"));
    EXPECT_EQ(LerRedesenhoGravado(c, 5, QStringLiteral("pnlVelho")), QStringLiteral("[lblA],Left=9"));
    EXPECT_EQ(LerRedesenhoGravado(c, 5, QStringLiteral("pnlNulo")), QStringLiteral("[lblA],Left=8"));
    EXPECT_TRUE(LerRedesenhoGravado(c, 5, QStringLiteral("pnlOutro")).isEmpty());
    // Storing it again puts the text where it is read first.
    GravarRedesenho(c, 5, QStringLiteral("pnlVelho"), QStringLiteral("[lblA],Left=1"));
    EXPECT_EQ(LerRedesenhoGravado(c, 5, QStringLiteral("pnlVelho")), QStringLiteral("[lblA],Left=1"));
}

TEST_F(RedesenhoGravadoTest, UmPainelGravadoSeRefazEmOutro)
{
    QWidget janela;
    auto *origem = new QFrame(&janela);
    ui::setVclClassName(origem, QStringLiteral("TPanel"));
    // The label text carries a comma, which also separates the items of the stored text, and an
    // accent. The round trip through the database has to keep both.
    auto *rotulo = new QLabel(QStringLiteral("Cliente, código"), origem);
    rotulo->setObjectName(QStringLiteral("lblCliente"));
    ui::setBounds(rotulo, {12, 7, 90, 13});
    auto *edicao = new TDBEdicao(origem);
    edicao->setObjectName(QStringLiteral("edtCliente"));
    ui::setBounds(edicao, {110, 4, 200, 21});
    edicao->setToolTip(QStringLiteral("Nome do cliente"));
    ui::setAnchors(edicao, ui::akLeft | ui::akTop | ui::akRight);
    const QString texto = ObterFonteDeRedesenho(origem);
    GravarRedesenho(ModuloDados->Empresa, 3, QStringLiteral("pnlCliente"), texto);

    auto *destino = new QFrame(&janela);
    ui::setVclClassName(destino, QStringLiteral("TPanel"));
    // The target controls share only their object names with the source ones. The stored text
    // addresses controls by name, so text, bounds and anchors must all come from it.
    auto *outroRotulo = new QLabel(destino);
    outroRotulo->setObjectName(QStringLiteral("lblCliente"));
    auto *outraEdicao = new TDBEdicao(destino);
    outraEdicao->setObjectName(QStringLiteral("edtCliente"));
    AplicarRedesenho(destino, LerRedesenhoGravado(ModuloDados->Empresa, 3, QStringLiteral("pnlCliente")));
    // Generating the text again from the target compares everything the text carries in one go;
    // the checks after it look at the widgets themselves, in case writer and reader agree on
    // something the controls never received.
    EXPECT_EQ(ObterFonteDeRedesenho(destino), texto);
    EXPECT_EQ(outroRotulo->text(), QStringLiteral("Cliente, código"));
    EXPECT_EQ(ui::bounds(outraEdicao), QRect(110, 4, 200, 21));
    EXPECT_EQ(ui::anchors(outraEdicao), ui::akLeft | ui::akTop | ui::akRight);
}

}
