// The one writer of a subassembly's moves, on a real company database (SQLite, and PostgreSQL
// in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"
#include "FrotaDosSubconjuntos.h"

#include <gtest/gtest.h>

namespace {

class HistoricoDoSubconjunto : public FrotaDosSubconjuntos {};

// Mounting takes the machine's place; a subassembly on one machine is not mounted on another
// nor removed from one it is not on; removing leaves it where the machine stood. Each refusal
// changes nothing.
TEST_F(HistoricoDoSubconjunto, MontagemERetiradaLevamOLocal)
{
    const int sc = Subconjunto(QStringLiteral("SC1"));
    db::Connection &c = ModuloDados->Empresa;
    TEventoDoSubconjunto e;
    e.subconjunto = sc;
    e.historico = QStringLiteral("Montagem");
    e.medidor = 500;
    struct Caso {
        const char *acao, *equipamento;
        bool aceita;
        const char *onde;
        int linhas;
    } casos[] = {
        {"montar", "EQ2", true, "EQ2@OF1", 1},
        {"montar", "EQ1", false, "EQ2@OF1", 1},   // mounted on another machine
        {"retirar", "EQ1", false, "EQ2@OF1", 1},  // not on that machine
        {"retirar", "EQ2", true, "@OF1", 2},      // stays where the machine stood
        {"retirar", "EQ2", false, "@OF1", 2},
        {"montar", "XX9", false, "@OF1", 2},      // no such machine
        {"montar", "EQ1", true, "EQ1@PAT", 3},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.acao) + " " + k.equipamento);
        c.beginTransaction();
        bool aceita = true;
        try {
            if (std::string(k.acao) == "montar")
                MontarSubconjunto(c, QString::fromLatin1(k.equipamento), e);
            else
                RetirarSubconjunto(c, QString::fromLatin1(k.equipamento), e);
            c.commit();
        } catch (const EErro &) {
            aceita = false;
            c.rollback();
        }
        EXPECT_EQ(aceita, k.aceita);
        EXPECT_EQ(Onde(sc), QString::fromLatin1(k.onde));
        EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_SUBCONJ = %1").arg(sc)), k.linhas);
    }
    // a mounting row names the machine and takes the subassembly's accumulated value; a removal names none
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis where Operação = 'Veículo' and EQUIPAMENTO = 'EQ1' and Acumulado = 120 and Medidor = 500")), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis where Operação = 'Estoque' and EQUIPAMENTO is null")), 1);
}

// An order's service keeps one row of each operation: saved again it rewrites its row, and
// reopened the subassemblies go back where they were.
TEST_F(HistoricoDoSubconjunto, ServicoDaOSGuardaUmaLinhaEDesfaz)
{
    const int velho = Subconjunto(QStringLiteral("SC1"), QStringLiteral("EQ1"));
    const int novo = Subconjunto(QStringLiteral("SC2"));
    const int item = ItemDeOS();
    db::Connection &c = ModuloDados->Empresa;
    const auto trocar = [&](double medidor) {
        c.beginTransaction();
        TEventoDoSubconjunto saida;
        saida.subconjunto = velho;
        saida.itemDaOS = item;
        saida.medidor = medidor;
        saida.historico = QStringLiteral("Remoção do equipamento EQ1 para estoque conforme OS:OS-EQ1");
        RetirarSubconjunto(c, QStringLiteral("EQ1"), saida);
        TEventoDoSubconjunto entrada = saida;
        entrada.subconjunto = novo;
        entrada.historico = QStringLiteral("Montagem de subconjunto conforme OS:OS-EQ1");
        MontarSubconjunto(c, QStringLiteral("EQ1"), entrada);
        c.commit();
    };
    trocar(700);
    trocar(710);
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_ITOSINTERNA = %1").arg(item)), 2);
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_ITOSINTERNA = %1 and Medidor = 710").arg(item)), 2);
    EXPECT_EQ(Onde(velho), QStringLiteral("@PAT"));
    EXPECT_EQ(Onde(novo), QStringLiteral("EQ1@PAT"));

    c.beginTransaction();
    EXPECT_EQ(DesfazerMovimentosDoItem(c, item), 2);
    c.commit();
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 0);
    EXPECT_EQ(Onde(velho), QStringLiteral("EQ1@PAT"));
    EXPECT_EQ(Onde(novo), QStringLiteral("@PAT"));

    // a subassembly moved since is not put back over its new place
    trocar(720);
    c.beginTransaction();
    TEventoDoSubconjunto outra;
    outra.subconjunto = velho;
    MontarSubconjunto(c, QStringLiteral("EQ2"), outra);
    c.commit();
    c.beginTransaction();
    EXPECT_THROW(DesfazerMovimentosDoItem(c, item), EErro);
    c.rollback();
    EXPECT_EQ(Onde(velho), QStringLiteral("EQ2@OF1"));
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis where ID_ITOSINTERNA = %1").arg(item)), 2);
}

}
