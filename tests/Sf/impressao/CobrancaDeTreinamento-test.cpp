// The copy of receivables carries the training fee each one bills (its code, description,
// date and class) and its student; the payables' copy, which bills none, still opens.
#include "Sf/EspelhoDocFinanceiro.h"
#include "support/JanelaConectada.h"

#include "platform/db/Field.h"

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
