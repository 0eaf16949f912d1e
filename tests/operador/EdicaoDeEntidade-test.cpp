// A customised entity edited through the menu entry of its routine: the generic edit window
// opens from "Tabela" under the title its routine gives it, and the name typed and applied is
// in the company database.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QMdiSubWindow>

using namespace operador;

class EdicaoDeEntidade : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // The entity, its routine and its menu entry, as the customisation tools leave them.
        db::Connection empresa(QStringLiteral("EmpresaAdm"));
        empresa.setConnectionString(Conexao(kAdmin, kSenha));
        empresa.open();
        for (const char *sql : {
                 "CREATE TABLE Frente (idFrente INT IDENTITY(1,1) PRIMARY KEY, Nome VARCHAR(40))",
                 "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE) VALUES (901, 'Frente', 'Frentes', 'idFrente')",
                 "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
                 "('Frente', 'Nome', 'Nome da frente', 'C', 40, 0, 1)",
                 "INSERT INTO PrgAgr (Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte, UsuarioFonte) VALUES "
                 "('Edição de frentes', 'Pascal', 'Edição', 'Entidade=Frente', 'Ativo', 'Frentes', "
                 "'unit EdicaoDeFrentes;\nprocedure AoAbrir;\nbegin\n  UsarCaption(''Cadastro de frentes'');\nend;\nend.', 'admin')",
                 "INSERT INTO MenuAgr (Modulo, Grupo, MenuDe, Ordem, Legenda, Hint, Nome, fkPrgAgr) "
                 "SELECT null, 'Tabela', null, 10, 'Frentes', null, 'EdicaoDeFrentes', max(idPrgAgr) FROM PrgAgr",
             })
            empresa.execute(QString::fromUtf8(sql));
        empresa.close();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(EdicaoDeEntidade, AFrenteDigitadaEGravadaPelaJanelaDaSuaRotina)
{
    // The routine's own title: its AoAbrir ran.
    QWidget *tela = Abrir(*principal, QStringLiteral("Tabela"), {QStringLiteral("Frentes")},
                          QStringLiteral("Cadastro de frentes [Edição de frentes]"));
    ASSERT_NE(tela, nullptr);
    Preencher(tela, QStringLiteral("Nome da frente"), QStringLiteral("Ponte do rio"));
    Clicar(tela, QStringLiteral("Aplicar"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Frente where Nome = 'Ponte do rio'")).toInt(), 1);
}
