// The copy of receivables carries the training fee each one bills (its code, description,
// date and class) and its student; the payables' copy, which bills none, still opens. The bill
// lists the student's scholarships in that class, its branch and the installation's bar codes.
#include "Sf/impressao/EspelhoDocFinanceiro.h"
#include "support/JanelaConectada.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace cobrancadetreinamento_teste {

class CobrancaDeTreinamento : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Aluna d''Ávila', 'N')"));
        executar(QString::fromUtf8("insert into \"Cobrança\" (\"Código\", \"Descrição\", Data, Turma) values ('MAR25', 'Mensalidade de março', '2025-03-01', 'T1')"));
        executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, \"Cobrança\", Aluno) values ('Comum', 10, 'DP', 1, 90, 90, 1, 10)"));
        executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Comum', 10, 'DP', 2, 50, 50)"));
        executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Comum', 10, 'NF', 3, 30, 30)"));
    }
    static QStringList Linhas(TEspelhoDocFinanceiro &janela, const QStringList &colunas)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        auto *tela = qobject_cast<TEspelhoDocFinCopia *>(janela.TelaDeVisualizacao);
        QStringList linhas;
        for (tela->Documentos.first(); !tela->Documentos.eof(); tela->Documentos.next()) {
            QStringList l;
            for (const QString &c : colunas)
                l << tela->Documentos.fieldByName(c).asString();
            linhas << l.join(u'|');
        }
        janela.EncerrarTelaDeVisualizacao();
        linhas.sort();
        return linhas;
    }
};

TEST_F(CobrancaDeTreinamento, ACopiaTrazACobrancaEOAluno)
{
    TEspelhoDocFinanceiro receber(nullptr, true, false);
    EXPECT_NE(receber.Campos.findField(QString::fromUtf8("Descrição")), nullptr) << "the fee's columns are offered to the filter";
    EXPECT_EQ(Linhas(receber, {QStringLiteral("NUMDOC"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Turma"),
                               QStringLiteral("Aluno")}),
              (QStringList{QString::fromUtf8("1|MAR25|Mensalidade de março|T1|10"), QStringLiteral("2||||")}));
    TEspelhoDocFinanceiro pagar(nullptr, false, false);
    EXPECT_EQ(Linhas(pagar, {QStringLiteral("NUMDOC"), QStringLiteral("Aluno")}), QStringList{QStringLiteral("3|10")});
}

}

// The bill's details follow the document it prints: the scholarships of its student in the class
// of its fee (both tables, by their printed names), its branch, and `CodBarras` only where the
// database has that object. On either engine (the account's join compares its number as text).
#include "support/ModuloConectado.h"

namespace boletadacobranca_teste {

class BoletaDaCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        g(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Aluna', 'N')"));
        e(QString::fromUtf8("insert into Turma (\"Código\", \"Descrição\") values ('T1', 'Turma um')"));
        e(QString::fromUtf8("insert into \"Cobrança\" (\"Código\", \"Descrição\", Data, Turma) values ('MAR25', 'Março', '2025-03-01', 'T1')"));
        e(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno, TipoDeBolsa, \"Valor Empresa\", EmpresaPorcentual) values ('T1', 10, 'FA', 30, 'N')"));
        e(QStringLiteral("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, \"Valor Empresa\", EmpresaPorcentual) values"
                         " (10, 'T1', 'SI', 20, 'S'), (10, 'T1', 'ZZ', 5, 'N')"));
        e(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
        // the document keeps its account's number as text
        e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMAGENCIA, CONTA) values (12, 'Banco', '012345', '00000123456')"));
        e(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, \"Cobrança\", Aluno, FILIAL, CODCONTA) values"
                            " (1, 'Comum', 10, 'DP', 1, 90, 90, 1, 10, '01', '12'), (2, 'Comum', 10, 'DP', 2, 50, 50, null, null, null, null)"));
    }
    void e(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Empresa.execute(sql, nada);
    }
    void g(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Geral.execute(sql, nada);
    }
    // Per document (by NUMDOC): its scholarships, its branch and its bar-code rows.
    static QStringList Detalhes(const QString &colunaDoCodigo)
    {
        TEspelhoDocFinCobranca tela(nullptr);
        // as the printout of receivables prepares it: no supplier's bank data
        tela.Documentos.setSqlLine(TEspelhoDocFinCopia::kLinhaBancoDoFornecedor, QString());
        tela.LigarConsultasAoDicionario();
        for (db::Dataset *d : tela.DataSets()) {
            // the general tables' database as the framework names it before a print
            QStringList sql = d->sql();
            ModuloDados->SubstituirTabelasQVR(sql);
            d->setSql(sql);
            d->open();
        }
        const auto juntar = [](db::Dataset &d, const QStringList &colunas) {
            QStringList r;
            for (d.first(); !d.eof(); d.next()) {
                QStringList l;
                for (const QString &c : colunas)
                    l << d.fieldByName(c).asString();
                r << l.join(u'/');
            }
            return r.join(u',');
        };
        QStringList linhas;
        for (tela.Documentos.first(); !tela.Documentos.eof(); tela.Documentos.next())
            linhas << tela.Documentos.fieldByName(QStringLiteral("NUMDOC")).asString() + u'|'
                          + tela.Documentos.fieldByName(QStringLiteral("NUMAGENCIA")).asString() + u'|'
                          + juntar(tela.Bolsas, {QStringLiteral("Bolsa"), QString::fromUtf8("Valor Empresa"), QStringLiteral("EmpresaPorcentual")})
                          + u'|' + juntar(tela.Filial, {QStringLiteral("DESCFIL")}) + u'|'
                          + (colunaDoCodigo.isEmpty() ? QString::number(tela.CodBarras.recordCount()) : juntar(tela.CodBarras, {colunaDoCodigo}));
        linhas.sort();
        return linhas;
    }
};

TEST_F(BoletaDaCobranca, TrazBolsasFilialECodigoDeBarras)
{
    ASSERT_TRUE(ModuloDados);
    EXPECT_EQ(Detalhes(QString()), (QStringList{QStringLiteral("1|1234-5|3 - Bolsa Família/30/N,4 - Bolsa Família/20/S,9 - Sem Bolsa/5/N|Matriz|0"),
                                                QStringLiteral("2|0000|||0")}));
    e(QStringLiteral("create table CodBarras (NUMINT int, Linha varchar(60))"));
    e(QStringLiteral("insert into CodBarras (NUMINT, Linha) values (1, '23790123'), (2, '34191234')"));
    EXPECT_EQ(Detalhes(QStringLiteral("Linha")), (QStringList{QStringLiteral("1|1234-5|3 - Bolsa Família/30/N,4 - Bolsa Família/20/S,9 - Sem Bolsa/5/N|Matriz|23790123"),
                                                             QStringLiteral("2|0000|||34191234")}));
}

}
