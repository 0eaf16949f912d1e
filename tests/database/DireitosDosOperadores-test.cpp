// Who may write what in a company made by the program: an ordinary operator's own login reaches
// the work tables of both databases, never the operators, groups, rights or the administrator
// login; an existing company gets the same through its revision.
#include "database/BancoDeTeste.h"
#include "database/Direitos.h"
#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "database/schema/Revisoes.h"
#include "database/support/RecusasDoOperador.h"

#include "platform/db/Dataset.h"
#include "platform/db/SqliteServer.h"

#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

const QString kOperador = QStringLiteral("comum");
const QString kSenhaOperador = QStringLiteral("Senha-Comum-1");

class DireitosDosOperadores : public ::testing::Test {
protected:
    void SetUp() override { database::RegistrarProcedimentos(); }

    // The operator as the operator window makes him: a login, a user in both databases, his row.
    void criarOperador()
    {
        db::Connection &adm = banco.empresa();
        adm.execute(QStringLiteral("EXEC sp_addlogin '%1', '%2'").arg(kOperador, kSenhaOperador));
        adm.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(kOperador));
        banco.geral().execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(kOperador));
        adm.execute(QStringLiteral("INSERT INTO GRPOPD (CODIGO, NOME) VALUES ('COMUM', 'Comuns')"));
        adm.execute(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, SUSPENSO, SUPER, GRUPO, TrocarSenha) "
                                   "VALUES (2, '%1', 'N', 'N', 'COMUM', 'S')").arg(kOperador));
        adm.execute(QStringLiteral("INSERT INTO CCustoOperador (Operador, [Centro de Custo]) VALUES (2, '1')"));
    }

    db::Connection &comoOperador(const QString &banco_ = testdb::kEmpresa)
    {
        auto c = std::make_unique<db::Connection>(banco_);
        c->setConnectionString(testdb::conexao(banco.pasta(), banco_, kOperador, kSenhaOperador));
        c->open();
        abertas.push_back(std::move(c));
        return *abertas.back();
    }

    // The work an operator's windows do: a category, a registration in the general database,
    // a numbered payable, his own options.
    void trabalhar(db::Connection &empresa, db::Connection &geral)
    {
        empresa.execute(QStringLiteral("INSERT INTO EVENTO (CONTAEV, DESCEVENTO) VALUES ('1.01.001', 'Aluguel')"));
        empresa.execute(QStringLiteral("UPDATE EVENTO SET DESCEVENTO = 'Aluguel da loja' WHERE CONTAEV = '1.01.001'"));
        geral.execute(QStringLiteral("INSERT INTO CADASTRO (NUMCAD, NOMECAD) VALUES (7, 'Fornecedor Ltda')"));
        empresa.execute(QStringLiteral("INSERT INTO DOCPAG (FORNECEDOR, HISTORICO) VALUES (7, 'Aluguel')"));
        empresa.execute(QStringLiteral("INSERT INTO [Opções] (Identificador) VALUES ('comum.janela')"));
        db::Dataset q;
        q.setConnection(&empresa);
        q.setSql(QStringLiteral("SELECT count(*) FROM DOCPAG"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 1);
    }

    testdb::BancoDeTeste banco;
    std::vector<std::unique_ptr<db::Connection>> abertas;
};

TEST_F(DireitosDosOperadores, UmOperadorComumNaoEscreveQuemPodeOQueMasFazOSeuTrabalho)
{
    criarOperador();
    db::Connection &empresa = comoOperador();
    testdb::EsperarRecusas(empresa, kOperador);
    trabalhar(empresa, comoOperador(testdb::kGeral));

    // public holds nothing on the whole database; the operator's user is in the role
    db::sqlite::Server servidor(banco.pasta());
    for (const QString &b : {testdb::kEmpresa, testdb::kGeral}) {
        for (const auto &r : servidor.rights(b))
            EXPECT_FALSE(r.grantee.compare(QLatin1String("public"), Qt::CaseInsensitive) == 0 && r.object.isEmpty())
                << b.toStdString() << " " << r.permission.toStdString();
        EXPECT_TRUE(servidor.roleMembers(b, QStringLiteral("Operadores")).contains(kOperador)) << b.toStdString();
    }
}

TEST_F(DireitosDosOperadores, AClasseDeCadaTabelaDecideOQueOOperadorEscreve)
{
    criarOperador();
    testdb::EsperarAsClasses(comoOperador(), banco.empresa());
}

TEST_F(DireitosDosOperadores, OAdministradorAindaCriaOperadoresDaDireitosETrocaSenhas)
{
    criarOperador();
    db::Connection &adm = banco.empresa();
    adm.execute(QStringLiteral("INSERT INTO PERMISS (Grupo, Sistema, Nome) VALUES ('COMUM', 'SF', 'CadastroGeralEdicao')"));
    adm.execute(QStringLiteral("UPDATE OPERADOR SET LIMPGTO = 100 WHERE NOME = '%1'").arg(kOperador));
    adm.execute(QStringLiteral("UPDATE CONFIG SET PRINCIPAL = PRINCIPAL"));
    adm.execute(QStringLiteral("EXEC sp_password NULL, 'Outra-Senha-2', '%1'").arg(kOperador));
    db::sqlite::Server servidor(banco.pasta());
    EXPECT_TRUE(servidor.checkPassword(kOperador, QStringLiteral("Outra-Senha-2")));
    EXPECT_FALSE(servidor.checkPassword(kOperador, kSenhaOperador));
}

TEST_F(DireitosDosOperadores, OOperadorMarcaSoASuaPropriaSenhaComoTrocada)
{
    criarOperador();
    banco.empresa().execute(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, TrocarSenha) VALUES (3, 'outro', 'S')"));
    db::Connection &empresa = comoOperador();
    db::Dataset p;
    p.setConnection(&empresa);
    p.setProcedureName(QStringLiteral("SenhaDoOperadorTrocada"));
    p.execProc();
    db::Dataset q;
    q.setConnection(&empresa);
    q.setSql(QStringLiteral("SELECT NOME, TrocarSenha FROM OPERADOR WHERE Numero > 1 ORDER BY Numero"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("N"));
    q.next();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("S"));
}

// The revision a database stood at before the one that gives the operators their rights; later
// revisions follow it.
int AntesDosDireitos(const std::vector<database::esquema::Revisao> &revisoes)
{
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.direitosDosOperadores)
                return int(i);
    ADD_FAILURE() << "no revision gives the operators their rights";
    return 0;
}

TEST_F(DireitosDosOperadores, UmaEmpresaDeAntesChegaAosMesmosDireitosPelaRevisao)
{
    // the company as the revision before this one left it: public writes everything, no role
    db::sqlite::Server servidor(banco.pasta());
    for (const QString &b : {testdb::kEmpresa, testdb::kGeral}) {
        for (const QString &m : servidor.roleMembers(b, QStringLiteral("Operadores")))
            servidor.dropRoleMember(b, QStringLiteral("Operadores"), m);
        servidor.dropRole(b, QStringLiteral("Operadores"));
        servidor.recordRights(b, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE TO public"));
    }
    banco.empresa().executeNative(QStringLiteral("PRAGMA main.user_version = %1").arg(AntesDosDireitos(database::esquema::RevisoesEmpresa())));
    // one handle carries both files: the general one is attached under its name
    banco.geral().executeNative(QStringLiteral("PRAGMA \"%1\".user_version = %2")
                                    .arg(testdb::kGeral)
                                    .arg(AntesDosDireitos(database::esquema::RevisoesGeral())));
    criarOperador();
    {
        // there the operator could make himself an administrator
        db::Connection &antes = comoOperador();
        antes.execute(QStringLiteral("UPDATE OPERADOR SET SUPER = 'N' WHERE NOME = 'comum'"));
    }

    database::AplicarEsquema(banco.empresa(), TipoBanco::Empresa);
    database::AplicarEsquema(banco.geral(), TipoBanco::Geral);
    EXPECT_EQ(database::RevisaoDoEsquema(banco.empresa()), database::RevisaoMaisRecente(TipoBanco::Empresa));
    for (const QString &b : {testdb::kEmpresa, testdb::kGeral})
        EXPECT_TRUE(servidor.roleMembers(b, QStringLiteral("Operadores")).contains(kOperador)) << b.toStdString();
    db::Connection &depois = comoOperador();
    testdb::EsperarRecusas(depois, kOperador);
    trabalhar(depois, comoOperador(testdb::kGeral));
    testdb::EsperarAsClasses(depois, banco.empresa());
}

}
