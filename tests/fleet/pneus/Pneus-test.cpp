// Tyre movements, the tyre functions of the database and the tyre board, on a real company.
#include "FrotaDosPneus.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/pneus/EdicaoPneu.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/ui/Modal.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "fleet/pneus/MovimentacaoPneu.h"
#include "fleet/pneus/PneuCnf.h"
#include "fleet/UnidadesDoMedidor.h"
#include "fleet/pneus/PneuTroca.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/settings/Storage.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FieldLink.h"

#include <QDateEdit>
#include <QDrag>
#include <QImage>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QDateTime kDia(QDate(2026, 3, 15), QTime(0, 0));

class PneusNaFrota : public FrotaDosPneus {
protected:
    static TMovimentoDePneu Montar(int pneu, const QString &posicao, int veiculo = 1)
    {
        TMovimentoDePneu m;
        m.pneu = pneu;
        m.veiculo = veiculo;
        m.posicao = posicao;
        m.data = kDia;
        return m;
    }
    static QString Erro(const TMovimentoDePneu &m)
    {
        try {
            GravarMovimentacaoPneu(ModuloDados->Empresa, m);
        } catch (const EErro &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    static QString Onde(int pneu)
    {
        return Valor(QString::fromUtf8("select Situação + ':' + coalesce(Posição, '') from PNEU where ID_Pneu = %1").arg(pneu)).toString();
    }
};

// The database's tyre functions over one tyre's lives: mounted at 1000 of its vehicle, removed
// to retreading at 1500, back "1º recape" (its running 0), and retreaded again.
TEST_F(PneusNaFrota, FuncoesDoPneu)
{
    const int p = Pneu(QStringLiteral("A1"), QStringLiteral("DD"));
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterStatusPneu(%1)").arg(p)).toString(), QString::fromUtf8("Veículo"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.ObterAcumuladoPneuNaData('A1', '2026-03-05')")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.ObterAcumuladoPneuNaData('A1', '2026-03-12')")).toDouble(), 500.0)
        << "the vehicle ran 500 since the mounting";
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.ObterAcumuladoPneuNaData('nenhum', null)")).toDouble(), 0.0);
    TMovimentoDePneu m;
    m.pneu = p;
    m.situacao = QStringLiteral("Recapagem");
    m.data = kDia;
    const int recape = GravarMovimentacaoPneu(ModuloDados->Empresa, m);
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterUltPneuHis(%1)").arg(p)).toInt(), recape);
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterUltRecapPneuHis(%1)").arg(p)).toInt(), recape);
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterStatusPneu(%1)").arg(p)).toString(), QStringLiteral("Recapagem"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Acumulado from PneuHis where ID_PneuHis = %1").arg(recape)).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Medidor from PneuHis where ID_PneuHis = %1").arg(recape)).toDouble(), 1500.0);
    const int montagem = Valor(QString::fromUtf8("select ID_PneuHis from PneuHis where ID_Pneu = %1 and Operação = 'Veículo'").arg(p)).toInt();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.ObterProximoAcumuladoPneuHis(%1)").arg(montagem)).toDouble(), 500.0);

    m.situacao = QStringLiteral("Estoque");
    m.data = kDia.addDays(1);
    const int volta = GravarMovimentacaoPneu(ModuloDados->Empresa, m);
    EXPECT_EQ(Valor(QStringLiteral("select Estado from PNEU where ID_Pneu = %1").arg(p)).toString(), QString::fromUtf8("1º recape"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Acumulado from PneuHis where ID_PneuHis = %1").arg(volta)).toDouble(), 0.0)
        << "a new life starts at 0";
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.ObterProximoAcumuladoPneuHis(%1)").arg(recape)).toDouble(), 0.0);
    m.situacao = QStringLiteral("Recapagem");
    m.data = kDia.addDays(2);
    GravarMovimentacaoPneu(ModuloDados->Empresa, m);
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataRecapagem(%1, 1)").arg(p)).toDateTime().date(), kDia.date());
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataRecapagem(%1, 2)").arg(p)).toDateTime().date(), kDia.date().addDays(2));
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.ObterDataRecapagem(%1, 3)").arg(p)).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.ObterUltPneuHis(99999)")).isNull());
}

// Rows typed by hand may lack a value; both engines answer the same for them. A next row
// without `Acumulado` is not the end of the history: the distance to it is unknown, not
// the running so far. A retreading without a date orders first, as the statement's
// ascending order puts nulls.
TEST_F(PneusNaFrota, FuncoesDoPneuComValoresNulos)
{
    const int p = Pneu(QStringLiteral("N1"), QStringLiteral("DD"));
    const int montagem = Valor(QString::fromUtf8("select ID_PneuHis from PneuHis where ID_Pneu = %1 and Operação = 'Veículo'").arg(p)).toInt();
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado) values (%1, '2026-03-05 00:00:00', 'Estoque', 'Novo')").arg(p));
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.ObterProximoAcumuladoPneuHis(%1)").arg(montagem)).isNull())
        << "the vehicle's 500 belong to the last row, not to this one";
    const int ultimo = Valor(QStringLiteral("select dbo.ObterUltPneuHis(%1)").arg(p)).toInt();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select coalesce(dbo.ObterProximoAcumuladoPneuHis(%1), -1)").arg(ultimo)).toDouble(), 0.0)
        << "the last row, in stock, measures its own running";

    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado) values (%1, '2026-03-08 00:00:00', 'Recapagem', 'Novo')").arg(p));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado) values (%1, null, 'Recapagem', 'Novo')").arg(p));
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.ObterDataRecapagem(%1, 1)").arg(p)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataRecapagem(%1, 2)").arg(p)).toDateTime().date(), QDate(2026, 3, 8));
}

// The retread number goes up to 9; one already at 9 keeps its life and its running, and
// every return writes the chosen rubber and tread.
TEST_F(PneusNaFrota, RetornoDaRecapagem)
{
    struct Caso {
        const char *estado, *depois;
    };
    for (const Caso c : {Caso{"Novo", "1º recape"}, Caso{"3º recape", "4º recape"}, Caso{"9º recape", "9º recape"}}) {
        SCOPED_TRACE(c.estado);
        const int p = Pneu(QStringLiteral("R%1").arg(QChar(c.estado[0])), {}, QString::fromUtf8(c.estado));
        Sql(QString::fromUtf8("update PNEU set Situação = 'Recapagem' where ID_Pneu = %1").arg(p));
        TMovimentoDePneu m;
        m.pneu = p;
        m.situacao = QStringLiteral("Estoque");
        m.data = kDia;
        m.borracha = QStringLiteral("B1");
        m.desenho = QStringLiteral("D1");
        GravarMovimentacaoPneu(ModuloDados->Empresa, m);
        EXPECT_EQ(Valor(QStringLiteral("select Estado from PNEU where ID_Pneu = %1").arg(p)).toString(), QString::fromUtf8(c.depois));
        EXPECT_EQ(Valor(QStringLiteral("select Borracha from PNEU where ID_Pneu = %1").arg(p)).toString(), QStringLiteral("B1"));
        EXPECT_EQ(Valor(QStringLiteral("select Desenho from PNEU where ID_Pneu = %1").arg(p)).toString(), QStringLiteral("D1"));
    }
}

// The counts of the vehicle refuse a mounting beyond them, spares apart, and refuse all at 0.
TEST_F(PneusNaFrota, CapacidadeDoVeiculo)
{
    for (const char *p : {"DD", "DE", "TDE", "TDI", "TEE", "TEI"})
        Pneu(QString::fromLatin1(p) + u'X', QString::fromLatin1(p));
    const int estoque = Pneu(QStringLiteral("E1"));
    EXPECT_EQ(Erro(Montar(estoque, QStringLiteral("STP1"))), QString());
    const int outro = Pneu(QStringLiteral("E2"));
    struct Caso {
        const char *posicao;
        int qtdePneus;
        const char *mensagem;
    };
    for (const Caso c : {Caso{"L1DE", 6, "O número de pneus indicados no cadastro deste veículo é: 6, e já estão colocados 6."},
                         Caso{"STP2", 6, "O número de estepes indicados no cadastro deste veículo é: 1, e já estão colocados 1."},
                         Caso{"STP2", 0, "O veículo 1 está com o número de pneus informado como zero."},
                         Caso{"L1DE", 0, "O veículo 1 está com o número de pneus informado como zero."}}) {
        SCOPED_TRACE(c.posicao);
        Sql(QString::fromUtf8("update Veículo set QtdePneus = %1 where Veículo = 1").arg(c.qtdePneus));
        EXPECT_EQ(Erro(Montar(outro, QString::fromLatin1(c.posicao))), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Onde(outro), QStringLiteral("Estoque:"));
        EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_Pneu = %1").arg(outro)), 1) << "nothing written";
    }
}

// A stock tyre dropped on a mounted one of a full vehicle takes its place in one transaction:
// the replaced tyre back in stock at the vehicle's place, its row naming the new one's.
TEST_F(PneusNaFrota, TrocaNoVeiculoCheio)
{
    int montado = 0;
    for (const char *p : {"DD", "DE", "TDE", "TDI", "TEE", "TEI"}) {
        const int id = Pneu(QString::fromLatin1(p) + u'X', QString::fromLatin1(p));
        if (QLatin1String(p) == QLatin1String("TDE"))
            montado = id;
    }
    const int novo = Pneu(QStringLiteral("N1"));
    TMovimentoDePneu m;
    m.pneu = novo;
    m.pneuDestino = montado;
    m.data = kDia;
    m.medidor = 1500;
    const int historico = GravarMovimentacaoPneu(ModuloDados->Empresa, m);
    EXPECT_EQ(Onde(novo), QString::fromUtf8("Veículo:TDE"));
    EXPECT_EQ(Onde(montado), QStringLiteral("Estoque:"));
    EXPECT_EQ(Valor(QStringLiteral("select LocalDeEstoque from PNEU where ID_Pneu = %1").arg(montado)).toString(), QStringLiteral("PAT"));
    EXPECT_EQ(Valor(QString::fromUtf8("select Eixo from PNEU where ID_Pneu = %1").arg(novo)).toString(), QStringLiteral("B"));
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_Pneu = %1 and ID_Troca = %2").arg(montado).arg(historico)), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Acumulado from PneuHis where ID_Pneu = %1 and ID_Troca is not null").arg(montado)).toDouble(), 500.0);
    EXPECT_EQ(Valor(QStringLiteral("select AcumuladoUnid from PNEU where ID_Pneu = %1").arg(novo)).toString(), QStringLiteral("K"));
    EXPECT_EQ(Contar(QString::fromUtf8("PNEU where Veículo = 1")), 6);
}

// The write fails between the replaced tyre leaving and the new one mounting: nothing of it stays.
TEST_F(PneusNaFrota, FalhaNoMeioDaTroca)
{
    const int montado = Pneu(QStringLiteral("M1"), QStringLiteral("DD"));
    const int novo = Pneu(QStringLiteral("N1"));
    if (NoPostgres()) {
        ModuloDados->Empresa.executeNative(QString::fromUtf8("CREATE FUNCTION falha_injetada() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                             "IF NEW.\"ID_Pneu\" = %1 AND NEW.\"Veículo\" IS NOT NULL THEN RAISE EXCEPTION 'falha injetada'; "
                                                             "END IF; RETURN NEW; END $$")
                                               .arg(novo));
        ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON \"PNEU\" FOR EACH ROW EXECUTE FUNCTION falha_injetada()"));
    } else {
        ModuloDados->Empresa.executeNative(QString::fromUtf8("CREATE TRIGGER falha BEFORE UPDATE ON PNEU WHEN NEW.ID_Pneu = %1 AND NEW.\"Veículo\" IS NOT NULL "
                                                             "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                                               .arg(novo));
    }
    TMovimentoDePneu m;
    m.pneu = novo;
    m.pneuDestino = montado;
    m.data = kDia;
    EXPECT_FALSE(Erro(m).isEmpty());
    EXPECT_EQ(Onde(montado), QString::fromUtf8("Veículo:DD"));
    EXPECT_EQ(Onde(novo), QStringLiteral("Estoque:"));
    EXPECT_EQ(Contar(QStringLiteral("PneuHis")), 3);
}

// Two workstations mount two tyres on one position: the first commits, the second is told and
// writes nothing; the unique position refuses a second tyre whatever writes it.
TEST_F(PneusNaFrota, DuasEstacoesNumaPosicao)
{
    const int a = Pneu(QStringLiteral("A1")), b = Pneu(QStringLiteral("B1"));
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    EXPECT_EQ(Erro(Montar(a, QStringLiteral("TDE"))), QString());
    QString erro;
    try {
        GravarMovimentacaoPneu(outra, Montar(b, QStringLiteral("TDE")));
    } catch (const EErro &e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(erro, QString::fromUtf8("A posição TDE do veículo 1 já foi ocupada por outro pneu. Nada foi gravado."));
    EXPECT_EQ(Onde(b), QStringLiteral("Estoque:"));
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_Pneu = %1").arg(b)), 1);
    EXPECT_ANY_THROW(Sql(QString::fromUtf8("update PNEU set Veículo = 1, Posição = 'TDE' where ID_Pneu = %1").arg(b)));
}

// A movement dated before the tyre's last event, a tyre onto its own position and a second
// mounting of one tyre are refused.
TEST_F(PneusNaFrota, MovimentosRecusados)
{
    const int p = Pneu(QStringLiteral("D1"), QStringLiteral("DD"));
    TMovimentoDePneu m = Montar(p, QStringLiteral("DE"));
    m.data = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    EXPECT_EQ(Erro(m), QString::fromUtf8("A data da movimentação (01/03/2026) é anterior ao último evento do pneu D1 (02/03/2026)."));
    EXPECT_EQ(Erro(Montar(p, QStringLiteral("DD"))), QString::fromUtf8("O pneu D1 já está nesta posição."));
    // from one position to another of the vehicle: it leaves the first
    EXPECT_EQ(Erro(Montar(p, QStringLiteral("DE"))), QString());
    EXPECT_EQ(Onde(p), QString::fromUtf8("Veículo:DE"));
    EXPECT_EQ(Contar(QString::fromUtf8("PNEU where Veículo = 1")), 1);
}

// The movement menu's short window gives a new tyre one first row "Inclusão manual" with its
// situation, once, and its nulls as nulls; the maintenance window writes none of its own.
// Neither saves an empty code or the code of a live tyre.
TEST_F(PneusNaFrota, EdicaoDoPneu)
{
    const auto novo = [this](TEdicaoPneu &j, const QString &codigo) {
        j.btnIncluir->click();
        db::Dataset &t = j.TabelaEdicao;
        t.fieldByName(QString::fromUtf8("Código")).setValue(codigo);
        t.fieldByName(QStringLiteral("NUMREF")).setValue(50);
        t.fieldByName(QString::fromUtf8("Situação")).setValue(QStringLiteral("Estoque"));
        t.fieldByName(QStringLiteral("Estado")).setValue(QStringLiteral("Novo"));
        const int antes = Contar(QStringLiteral("PNEU"));
        j.btnAplicar->click();
        return Contar(QStringLiteral("PNEU")) > antes;
    };
    TEdicaoPneu edicao;
    edicao.ConfigurarModo(QString::fromUtf8("Edição"));
    EXPECT_EQ(edicao.windowTitle(), QString::fromUtf8("Pneu: Edição"));
    EXPECT_FALSE(edicao.btnExcluir->isVisibleTo(&edicao));
    EXPECT_FALSE(edicao.grdPneuHis->isVisibleTo(&edicao));
    ASSERT_TRUE(novo(edicao, QStringLiteral("ED1"))) << presenter.texts().join(u'\n').toStdString();
    const int id = Valor(QString::fromUtf8("select ID_Pneu from PNEU where Código = 'ED1'")).toInt();
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis where ID_Pneu = %1 and Histórico = 'Inclusão manual' and Operação = 'Estoque' "
                                       "and Estado = 'Novo' and Veículo is null and Acumulado is null and Sulco is null").arg(id)),
              1);
    edicao.TabelaEdicao.edit();
    edicao.TabelaEdicao.fieldByName(QString::fromUtf8("Série")).setValue(QStringLiteral("S-1"));
    edicao.btnAplicar->click();
    EXPECT_EQ(Contar(QStringLiteral("PneuHis where ID_Pneu = %1").arg(id)), 1);

    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    presenter.shown.clear();
    EXPECT_FALSE(novo(edicao, QStringLiteral("ed1")));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Já existe um pneu com o código ed1"))) << presenter.texts().join(u'\n').toStdString();
    edicao.TabelaEdicao.cancel();
    EXPECT_FALSE(novo(edicao, QStringLiteral("  ")));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("É preciso informar o código do pneu")));
    edicao.TabelaEdicao.cancel();

    TEdicaoPneu manutencao;
    manutencao.ConfigurarModo(QString::fromUtf8("Manutenção"));
    EXPECT_EQ(manutencao.windowTitle(), QString::fromUtf8("Pneu: Manutenção"));
    ASSERT_TRUE(novo(manutencao, QStringLiteral("MN1"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis h join PNEU p on p.ID_Pneu = h.ID_Pneu where p.Código = 'MN1'")), 0);
}

// The register's "Sem estatísticas" writes 'N' ticked and 'S' unticked; the vehicle is also
// picked by its description; the compact register is as short as its fields allow, down to 250
// pixels, the history's window keeps its height.
TEST_F(PneusNaFrota, CamposDoEditor)
{
    TEdicaoPneu edicao;
    edicao.ConfigurarModo(QString::fromUtf8("Edição"));
    edicao.show();
    TEdicaoPneu manutencao;
    manutencao.ConfigurarModo(QString::fromUtf8("Manutenção"));
    manutencao.show();
    EXPECT_EQ(edicao.height(), std::max(250, edicao.minimumHeight()));
    EXPECT_LT(edicao.height(), manutencao.height());
    // without "Excluir", "Novo" ends the row where "Excluir" did and "Localizar" comes before it
    ASSERT_EQ(edicao.width(), manutencao.width());
    const auto direita = [](QWidget *b) { return b->mapTo(b->window(), QPoint(b->width(), 0)).x(); };
    EXPECT_EQ(direita(edicao.btnIncluir), direita(manutencao.btnExcluir));
    EXPECT_LT(direita(edicao.btnLocalizar), edicao.btnIncluir->mapTo(&edicao, QPoint(0, 0)).x());

    edicao.btnIncluir->click();
    db::Dataset &t = edicao.TabelaEdicao;
    t.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("CE1"));
    t.fieldByName(QStringLiteral("NUMREF")).setValue(50);
    t.fieldByName(QString::fromUtf8("Situação")).setValue(QStringLiteral("Estoque"));
    t.fieldByName(QString::fromUtf8("Veículo")).setValue(1);
    EXPECT_EQ(edicao.cbxVeiculo->currentText(), QString::fromUtf8("Caminhão"));
    const int carreta = edicao.cbxVeiculo->findText(QStringLiteral("Carreta"));
    ASSERT_GE(carreta, 0);
    edicao.cbxVeiculo->setCurrentIndex(carreta);
    emit edicao.cbxVeiculo->activated(carreta);
    edicao.cbxVeiculo->Link()->updateRecord();
    EXPECT_EQ(t.fieldByName(QString::fromUtf8("Veículo")).asInteger(), 2);
    EXPECT_EQ(edicao.cbxEquipamento->currentText(), QStringLiteral("CR2")) << "the prefix follows";
    EXPECT_FALSE(edicao.cbxEstatistica->isChecked());
    edicao.cbxEstatistica->click();
    EXPECT_EQ(t.fieldByName(QString::fromUtf8("Estatística")).asString(), QStringLiteral("N"));
    t.fieldByName(QString::fromUtf8("Veículo")).clear();
    edicao.btnAplicar->click();
    EXPECT_EQ(Valor(QString::fromUtf8("select Estatística from PNEU where Código = 'CE1'")).toString(), QStringLiteral("N"))
        << presenter.texts().join(u'\n').toStdString();
    t.edit();
    edicao.cbxEstatistica->click();
    edicao.btnAplicar->click();
    EXPECT_EQ(Valor(QString::fromUtf8("select Estatística from PNEU where Código = 'CE1'")).toString(), QStringLiteral("S"));
}

// The history grid shows each row's vehicle by prefix and description, both edited with their
// drop-downs; a row's operation "Sucata" makes its life "Sucata" and disables the life's
// drop-down, another operation enables it again, and the rows save with the tyre.
TEST_F(PneusNaFrota, HistoricoNoEditor)
{
    const int id = Pneu(QStringLiteral("HI1"), QStringLiteral("DD"));
    TEdicaoPneu e;
    e.ConfigurarModo(QString::fromUtf8("Manutenção"));
    e.edtId_Pneu->setText(QString::number(id));
    e.edtId_Pneu->BuscarRegistro();
    db::Dataset &h = e.qryPneuHis;
    ASSERT_EQ(h.recordCount(), 2);
    QStringList colunas;
    for (const QString &c : e.grdPneuHis->selected())
        colunas << c.section(u'\t', 0, 0);
    EXPECT_EQ(colunas.mid(3, 3), (QStringList{QString::fromUtf8("Veículo"), QStringLiteral("PrefixoVeiculo"), QStringLiteral("DescVeiculo")}));
    ASSERT_TRUE(h.locate(QString::fromUtf8("Veículo"), 1));
    EXPECT_EQ(h.fieldByName(QStringLiteral("PrefixoVeiculo")).asString(), QStringLiteral("CM1"));
    EXPECT_EQ(h.fieldByName(QStringLiteral("DescVeiculo")).asString(), QString::fromUtf8("Caminhão"));
    for (const char *c : {"Estado;CustomEdit;cbxEstadoHis;F", "PrefixoVeiculo;CustomEdit;cbxVeiculoPrefixo;F", "DescVeiculo;CustomEdit;cbxVeiculoDesc;F"})
        EXPECT_TRUE(e.grdPneuHis->controlType().contains(QString::fromUtf8(c))) << c;
    EXPECT_EQ(e.cbxVeiculoDesc->LookupTable(), &e.qryVeiculo);
    EXPECT_GE(e.cbxVeiculoDesc->findText(QStringLiteral("Carreta")), 0);
    EXPECT_GE(e.cbxVeiculoPrefixo->findText(QStringLiteral("CR2")), 0);

    e.grdPneuHisEnter();
    h.edit();
    h.fieldByName(QString::fromUtf8("Operação")).setValue(QStringLiteral("Sucata"));
    EXPECT_EQ(h.fieldByName(QStringLiteral("Estado")).asString(), QStringLiteral("Sucata"));
    EXPECT_FALSE(e.cbxEstadoHis->isEnabled());
    h.fieldByName(QString::fromUtf8("Operação")).setValue(QStringLiteral("Estoque"));
    EXPECT_TRUE(e.cbxEstadoHis->isEnabled());
    h.fieldByName(QString::fromUtf8("Operação")).setValue(QStringLiteral("Sucata"));
    h.fieldByName(QString::fromUtf8("Veículo")).setValue(2);
    EXPECT_EQ(h.fieldByName(QStringLiteral("PrefixoVeiculo")).asString(), QStringLiteral("CR2"));
    h.post();
    e.btnAplicar->click();
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis where ID_Pneu = %1 and Operação = 'Sucata' and Estado = 'Sucata' and Veículo = 2").arg(id)), 1)
        << presenter.texts().join(u'\n').toStdString();
}

// The editor's four open lists offer the values the tyres hold. A value typed outside a list is
// refused while that list is closed and taken while it is open; a value taken shows in its list
// once the tyre is saved, the other lists read nothing again.
TEST_F(PneusNaFrota, ListasAbertasDoEditor)
{
    const int id = Pneu(QStringLiteral("LA1"));
    Sql(QStringLiteral("update PNEU set Marca = 'Pirelli', Modelo = 'FR85', Desenho = 'Liso', Borracha = 'B1' where ID_Pneu = %1").arg(id));
    Sql(QStringLiteral("insert into PNEU (Código, Marca) values ('LA2', 'Michelin')"));
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoPneu"), {QString::fromUtf8("cbxBorracha=Não permitir mais opções")});
    TEdicaoPneu e;
    e.ConfigurarModo(QString::fromUtf8("Manutenção"));
    struct Caso {
        TDBEdicaoPesquisa *lista;
        int valores;
        bool aceita;
    };
    for (const Caso &c : {Caso{e.cbxMarca, 2, true}, Caso{e.cbxModelo, 1, true}, Caso{e.cbxDesenho, 1, true}, Caso{e.cbxBorracha, 1, false}}) {
        SCOPED_TRACE(c.lista->objectName().toStdString());
        EXPECT_EQ(c.lista->LookupTable()->recordCount(), c.valores);
        bool aceitar = !c.aceita;
        c.lista->OnNotInList(c.lista, QStringLiteral("Novo valor"), aceitar);
        EXPECT_EQ(aceitar, c.aceita);
    }
    // the rubber list opened again from its popup, stored at once
    e.MenuOpcoes->Alternar(QStringLiteral("cbxBorracha"));
    EXPECT_TRUE(e.MenuOpcoes->Opcoes.Permitidas(QStringLiteral("cbxBorracha")));
    e.edtId_Pneu->setText(QString::number(id));
    e.edtId_Pneu->BuscarRegistro();
    ASSERT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8("Código")).asString().trimmed(), QStringLiteral("LA1"));
    bool aceitar = false;
    e.cbxMarca->OnNotInList(e.cbxMarca, QStringLiteral("Goodyear"), aceitar);
    ASSERT_TRUE(aceitar);
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("Marca")).setValue(QStringLiteral("Goodyear"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(e.cbxMarca->LookupTable()->recordCount(), 2) << "Goodyear in, Pirelli no longer held";
    EXPECT_TRUE(e.cbxMarca->LookupTable()->locate(QStringLiteral("Marca"), QStringLiteral("Goodyear")));
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoPneu"), {});
}

// The history id of a tyre item's complement.
// "Localizar" of the tyre editor: the shared grid window "Pneu: Localizar", read-only, lists
// every tyre by number and code; the one chosen is loaded into the editor.
TEST_F(PneusNaFrota, LocalizarNoEditor)
{
    Pneu(QStringLiteral("L1"));
    const int segundo = Pneu(QStringLiteral("L2"), QStringLiteral("DD"));
    TEdicaoPneu edicao;
    edicao.ConfigurarModo(QString::fromUtf8("Manutenção"));
    QString titulo;
    QStringList codigos;
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
        if (!grade)
            return int(ui::ModalResult::Cancel);
        titulo = grade->windowTitle();
        db::Dataset &d = grade->Frame->qryEdicao;
        EXPECT_EQ(d.lockType(), db::LockType::ReadOnly);
        for (d.first(); !d.eof(); d.next())
            codigos << d.fieldByName(QString::fromUtf8("Código")).asString().trimmed();
        codigos.sort();
        EXPECT_TRUE(d.locate(QString::fromUtf8("Número"), segundo));
        return int(ui::ModalResult::Ok);
    });
    edicao.btnLocalizar->click();
    EXPECT_EQ(titulo, QStringLiteral("Pneu: Localizar"));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
    ASSERT_TRUE(edicao.TabelaEdicao.isActive());
    EXPECT_EQ(edicao.TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).asInteger(), segundo);
    EXPECT_EQ(edicao.TabelaEdicao.fieldByName(QString::fromUtf8("Código")).asString(), QStringLiteral("L2"));
}

TEST(PneuDoDocumento, ExtrairIdHistoricoPneu)
{
    struct Caso {
        const char *texto, *titulo, *id;
    };
    for (const Caso c : {Caso{"Pneu 12 (4567)", "Id Histórico", "4567"}, Caso{"Pneu 12 4567", "Id Histórico", ""},
                         Caso{"Pneu 12 (4567", "Id Histórico", ""}, Caso{"Pneu 12 (4567)", "Código", ""},
                         Caso{"4567)", "Id Histórico", ""}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(sf::ExtrairIdHistoricoPneu(QString::fromUtf8(c.texto), QString::fromUtf8(c.titulo)), QString::fromUtf8(c.id));
    }
}

// The dialog's mode and caption follow what the board asks.
TEST_F(PneusNaFrota, ModosDoDialogo)
{
    const int montado = Pneu(QStringLiteral("M1"), QStringLiteral("DD")), estoque = Pneu(QStringLiteral("E1"));
    struct Caso {
        int pneu, destino, veiculo;
        const char *situacao, *posicao;
        int modo;
        const char *titulo;
    };
    for (const Caso c : {Caso{estoque, montado, 0, "Veículo", "", TMovimentacaoPneu::Troca, "Troca de pneu"},
                         Caso{estoque, 0, 1, "Veículo", "TDE", TMovimentacaoPneu::Montagem, "Montagem de pneu"},
                         Caso{montado, 0, 0, "Sucata", "", TMovimentacaoPneu::Remocao, "Movimentação de pneu"},
                         Caso{estoque, 0, 0, "Conserto", "", TMovimentacaoPneu::MudancaDeSituacao, "Movimentação de pneu"}}) {
        SCOPED_TRACE(c.titulo);
        TMovimentacaoPneu d;
        d.Preparar(c.pneu, c.destino, QString::fromUtf8(c.situacao), c.veiculo, QString::fromUtf8(c.posicao), QString());
        EXPECT_EQ(d.Modo(), c.modo);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
    }
}

// OK without a tyre, or with a mounted one and no meter, says so and writes nothing; a capacity
// refusal leaves the dialog open.
TEST_F(PneusNaFrota, OKDoDialogo)
{
    const int montado = Pneu(QStringLiteral("M1"), QStringLiteral("DD"));
    {
        TMovimentacaoPneu d;
        d.Preparar(0, 0, QStringLiteral("Estoque"), 0, QString(), QString());
        d.btnOK->click();
        EXPECT_EQ(presenter.texts().value(presenter.texts().size() - 1), QString::fromUtf8("Favor informar o pneu a movimentar"));
    }
    {
        TMovimentacaoPneu d;
        d.Preparar(montado, 0, QStringLiteral("Estoque"), 0, QString(), QString());
        d.edtMedidor->setValue(0);
        d.btnOK->click();
        EXPECT_EQ(presenter.texts().last(), QString::fromUtf8("Favor informar o campo 'Odômetro:' do veículo onde está montado o pneu código M1"));
        EXPECT_EQ(Onde(montado), QString::fromUtf8("Veículo:DD"));
    }
    {
        Sql(QString::fromUtf8("update Veículo set QtdePneus = 1 where Veículo = 1"));
        const int estoque = Pneu(QStringLiteral("E1"));
        TMovimentacaoPneu d;
        d.Preparar(estoque, 0, QString::fromUtf8("Veículo"), 1, QStringLiteral("DE"), QStringLiteral("A"));
        d.edtData->setDate(kDia.date());
        d.btnOK->click();
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O número de pneus indicados no cadastro deste veículo é: 1, e já estão colocados 1.")));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(Onde(estoque), QStringLiteral("Estoque:"));
    }
}

class QuadroDePneus : public PneusNaFrota {
protected:
    void TearDown() override
    {
        RegistrarAberturaDaMovimentacaoPneu(nullptr);
        PneusNaFrota::TearDown();
    }
    static bool Aceita(QWidget *alvo, int pneu, const QString &origem)
    {
        QMimeData dados;
        std::unique_ptr<QMimeData> d(DadosDoArrasto(origem, pneu));
        QDragEnterEvent e(QPoint(2, 2), Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &e);
        return e.isAccepted();
    }
    static void Soltar(QWidget *alvo, int pneu, const QString &origem)
    {
        std::unique_ptr<QMimeData> d(DadosDoArrasto(origem, pneu));
        QDropEvent e(QPointF(2, 2), Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &e);
    }
};

// The layout shows the mounted tyres on their labels; a label takes no drag of its own tyre, a
// drop on an occupied label asks for a replacement, on an empty position for a mounting.
TEST_F(QuadroDePneus, ArrastarNoDesenho)
{
    const int dd = Pneu(QStringLiteral("PNEU01"), QStringLiteral("DD"));
    const int estoque = Pneu(QStringLiteral("E1"));
    TPneuTroca quadro;
    ASSERT_NE(quadro.Configuracao(), nullptr);
    TRotuloPneu *rotulo = quadro.Configuracao()->LocalizarRotulo(QStringLiteral("DD"));
    EXPECT_TRUE(rotulo->isVisibleTo(&quadro));
    EXPECT_EQ(rotulo->text(), QStringLiteral("PNEU01"));
    EXPECT_EQ(rotulo->x(), rotulo->esquerdaDoDesenho - 7) << "a 6-character code moves 7 pixels left";
    EXPECT_EQ(rotulo->Pneu(), dd);
    EXPECT_FALSE(quadro.Configuracao()->LocalizarForma(QStringLiteral("DD"))->isVisibleTo(&quadro));
    EXPECT_FALSE(Aceita(rotulo, dd, QStringLiteral("rotulo")));
    EXPECT_TRUE(Aceita(rotulo, estoque, QStringLiteral("grade")));
    std::vector<std::pair<int, int>> pedidos;
    RegistrarAberturaDaMovimentacaoPneu([&](TMovimentacaoPneu &d) {
        pedidos.emplace_back(d.Modo(), d.Origem().pneu);
        return false;
    });
    Soltar(rotulo, estoque, QStringLiteral("grade"));
    TFormaPneu *vazia = quadro.Configuracao()->LocalizarForma(QStringLiteral("TDE"));
    EXPECT_TRUE(vazia->isVisibleTo(&quadro));
    EXPECT_TRUE(Aceita(vazia, estoque, QStringLiteral("grade")));
    Soltar(vazia, estoque, QStringLiteral("grade"));
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, int>>{{TMovimentacaoPneu::Troca, estoque}, {TMovimentacaoPneu::Montagem, estoque}}));

    // the replacement confirmed: the board shows the new tyre where the old one was
    RegistrarAberturaDaMovimentacaoPneu([](TMovimentacaoPneu &d) {
        d.edtData->setDate(kDia.date());
        d.edtMedidor2->setValue(1500);
        d.btnOK->click();
        return d.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(Aceita(rotulo, estoque, QStringLiteral("grade")));
    Soltar(rotulo, estoque, QStringLiteral("grade"));
    EXPECT_EQ(Onde(estoque), QString::fromUtf8("Veículo:DD")) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Onde(dd), QStringLiteral("Estoque:"));
    EXPECT_EQ(quadro.Configuracao()->LocalizarRotulo(QStringLiteral("DD"))->text(), QStringLiteral("E1"));
    EXPECT_EQ(quadro.Configuracao()->LocalizarRotulo(QStringLiteral("DD"))->Pneu(), estoque);

    // layout 32 draws a tracked machine and takes no drop
    quadro.edtVeiculo->setText(QStringLiteral("CR2"));
    ASSERT_NE(quadro.Configuracao(), nullptr);
    EXPECT_EQ(quadro.Configuracao()->Configuracao(), 32);
    EXPECT_TRUE(quadro.Configuracao()->Rotulos().isEmpty());
    EXPECT_FALSE(quadro.Configuracao()->acceptDrops());
}

// A double click on the layout's picture lists the vehicle's tyres again, as one on the vehicle
// list: the situation buttons go up.
TEST_F(QuadroDePneus, DuploCliqueNoDesenho)
{
    Pneu(QStringLiteral("M1"), QStringLiteral("DD"));
    Pneu(QStringLiteral("E1"));
    TPneuTroca quadro;
    ASSERT_NE(quadro.Configuracao(), nullptr);
    TBotaoSituacaoPneu *estoque = nullptr;
    for (TBotaoSituacaoPneu *botao : quadro.botoes)
        if (botao->toolTip() == u"Estoque")
            estoque = botao;
    ASSERT_NE(estoque, nullptr);
    estoque->click();
    ASSERT_EQ(quadro.UltimaSituacao(), QStringLiteral("Estoque"));
    QTest::mouseDClick(quadro.Configuracao()->imgCnf, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(quadro.UltimaSituacao(), QString::fromUtf8("Veículo"));
    EXPECT_FALSE(estoque->isChecked());
    ASSERT_EQ(quadro.qryPneus.recordCount(), 1);
    EXPECT_EQ(quadro.qryPneus.fieldByName(QString::fromUtf8("Código")).asString().trimmed(), QStringLiteral("M1"));
}

// Enter in the branch, model and dimension fields of the board moves to the next control, and
// in the movement dialog it moves on instead of pressing OK; a focused OK is still pressed by it.
TEST_F(QuadroDePneus, EnterPassaAoProximoControle)
{
    TPneuTroca quadro;
    quadro.show();
    quadro.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&quadro));
    for (QLineEdit *e : {quadro.edtFilial, quadro.edtModelo, quadro.edtDimensao}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        ASSERT_EQ(quadro.focusWidget(), e);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_NE(quadro.focusWidget(), e);
    }

    const int estoque = Pneu(QStringLiteral("E1"));
    TMovimentacaoPneu d;
    d.Preparar(estoque, 0, QStringLiteral("Conserto"), 0, QString(), QString());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edtHistorico->setFocus();
    QTest::keyClick(d.edtHistorico, Qt::Key_Return);
    EXPECT_NE(d.focusWidget(), d.edtHistorico);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Onde(estoque), QStringLiteral("Estoque:"));
    d.edtData->setDate(kDia.date());
    d.btnOK->setFocus();
    QTest::keyClick(d.btnOK, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Onde(estoque), QStringLiteral("Conserto:"));
}

// In the retreading list a running order keeps its tyre from being dragged; two rows selected
// start no drag, and the order is offered only while neither has one.
TEST_F(QuadroDePneus, ListaDaRecapagem)
{
    const int a = Pneu(QStringLiteral("R1")), b = Pneu(QStringLiteral("R2"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Recapagem'"));
    TPneuTroca quadro;
    TBotaoSituacaoPneu *recape = nullptr;
    for (TBotaoSituacaoPneu *botao : quadro.botoes)
        if (botao->objectName() == u"spbRecape")
            recape = botao;
    ASSERT_NE(recape, nullptr);
    recape->click();
    EXPECT_EQ(quadro.UltimaSituacao(), QStringLiteral("Recapagem"));
    EXPECT_EQ(quadro.pnlTituloGridPneus->text(), QStringLiteral("Pneus na recapagem:"));
    ASSERT_EQ(quadro.qryPneus.recordCount(), 2);
    // neither asked for: red, but for the code and the current row
    QAbstractItemModel *m = quadro.grdPneus->model();
    EXPECT_EQ(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // the item text of an order or sale: the history id between parentheses, an empty piece
    // without its blank
    ASSERT_TRUE(quadro.qryPneus.locate(QStringLiteral("Id Pneu"), b));
    const QString historico = quadro.qryPneus.fieldByName(QString::fromUtf8("Id Histórico")).asString();
    EXPECT_EQ(sf::MontarDescricaoPneu(quadro.qryPneus), QStringLiteral("Pneu R2(%1) Pirelli FR85 275/80 Radial").arg(historico));
    EXPECT_EQ(sf::ExtrairIdHistoricoPneu(sf::MontarDescricaoPneu(quadro.qryPneus), QString::fromUtf8("Id Histórico")), historico);
    Sql(QStringLiteral("update REF set Modelo = null"));
    quadro.SelecionarPneusGrid(QString());
    ASSERT_TRUE(quadro.qryPneus.locate(QStringLiteral("Id Pneu"), b));
    EXPECT_EQ(sf::MontarDescricaoPneu(quadro.qryPneus), QStringLiteral("Pneu R2(%1) Pirelli 275/80 Radial").arg(historico));
    quadro.grdPneus->selectRow(0);
    EXPECT_TRUE(quadro.PodeArrastarDaGrade());
    quadro.grdPneus->selectAll();
    EXPECT_FALSE(quadro.PodeArrastarDaGrade()) << "two rows selected";
    quadro.ppmPneusPopup();
    EXPECT_TRUE(quadro.ppiGerarPedidoOuVenda->isVisible());
    EXPECT_EQ(quadro.ppiGerarPedidoOuVenda->text(), QStringLiteral("Fazer pedido de recapagem..."));

    // an order for the first tyre's last history row: running
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI) values (77, '2026-03-10')"));
    Sql(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE) values (77, 50, 1)"));
    Sql(QStringLiteral("update PneuHis set ID_PEDIDOIT = (select max(ID_ITEM) from PEDIDOIT) where ID_PneuHis = dbo.ObterUltPneuHis(%1)").arg(a));
    quadro.SelecionarPneusGrid(QString());
    ASSERT_TRUE(quadro.qryPneus.locate(QStringLiteral("Id Pneu"), a));
    EXPECT_EQ(quadro.qryPneus.fieldByName(QString::fromUtf8("Serviço")).asString(), QString::fromUtf8("Em execução"));
    quadro.grdPneus->clearSelection();
    quadro.grdPneus->selectRow(quadro.qryPneus.recNo() - 1);
    EXPECT_FALSE(quadro.PodeArrastarDaGrade()) << "its order is running";
    quadro.grdPneus->selectAll();
    quadro.ppmPneusPopup();
    EXPECT_FALSE(quadro.ppiGerarPedidoOuVenda->isVisible());
}


// The categories and cost centres a sale is saved with.
void Classificar(TEdicaoDocFinanceiro &nota, double valor)
{
    for (auto [conjunto, centro] : {std::pair{"qryDocpagev", false}, std::pair{"qryDocpagcc", true}}) {
        db::Dataset &d = *nota.Conjunto(QString::fromLatin1(conjunto));
        d.append();
        d.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("3.1"));
        if (centro)
            d.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ADM"));
        d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        d.post();
    }
}

// From the scrap list the selected tyres become a sale note: one item of quantity 1 per tyre, at
// the first one's place, fixed in the grid; OK saves it and points each tyre's history row at its
// item, so the board lists them sold. A second note of a tyre already sold is refused whole.
TEST_F(QuadroDePneus, NotaDeVendaDaSucata)
{
    const int a = Pneu(QStringLiteral("S1")), b = Pneu(QStringLiteral("S2"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Sucata'"));
    Sql(QStringLiteral("update PNEU set LocalDeEstoque = 'OF1' where ID_Pneu = %1").arg(b));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Sucateiro', 'SP')"));
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'SUC')"));
    const auto antes = DocumentosDoQuadroDePneus().notaDeVenda;
    DocumentosDoQuadroDePneus().notaDeVenda = sf::GerarNotaDeVendaDePneus;
    const auto devolver = qScopeGuard([&] { DocumentosDoQuadroDePneus().notaDeVenda = antes; });
    TPneuTroca quadro;
    for (TBotaoSituacaoPneu *botao : quadro.botoes)
        if (botao->objectName() == u"spbSucata")
            botao->click();
    ASSERT_EQ(quadro.qryPneus.recordCount(), 2);
    quadro.grdPneus->selectAll();
    quadro.ppmPneusPopup();
    ASSERT_TRUE(quadro.ppiGerarPedidoOuVenda->isVisible());
    EXPECT_EQ(quadro.ppiGerarPedidoOuVenda->text(), QStringLiteral("Vender..."));
    QStringList historicos;
    for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
        historicos << quadro.qryPneus.fieldByName(QString::fromUtf8("Id Histórico")).asString();

    int notas = 0;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *nota = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!nota)
            return 0;
        ++notas;
        EXPECT_EQ(nota->windowTitle(), QStringLiteral("Nota de venda de pneu"));
        EXPECT_TRUE(nota->VendaDePneus);
        EXPECT_FALSE(nota->btnAplicar->isVisibleTo(nota));
        EXPECT_FALSE(nota->btnIncluir->isVisibleTo(nota));
        EXPECT_FALSE(nota->btnLocalizar->isVisibleTo(nota));
        EXPECT_FALSE(nota->edtNumint->isEnabled());
        EXPECT_EQ(nota->btnCancelar->text(), QStringLiteral("Cancelar"));
        EXPECT_EQ(nota->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString().trimmed(), QStringLiteral("PAT")) << "the first tyre's place";
        db::Dataset &itens = *nota->ItensDoDocumento();
        QStringList linhas;
        for (itens.first(); !itens.eof(); itens.next())
            linhas << itens.fieldByName(QStringLiteral("NUMREF")).asString() + u'/' + itens.fieldByName(QStringLiteral("QTDE")).asString() + u'/'
                          + itens.fieldByName(QStringLiteral("COMPLEMENTO")).asString();
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("50/1/Pneu S1(%1) Pirelli FR85 275/80 Radial").arg(historicos.value(0)),
                                       QStringLiteral("50/1/Pneu S2(%1) Pirelli FR85 275/80 Radial").arg(historicos.value(1))}));
        EXPECT_THROW(itens.append(), EAbort) << "no item of its own";
        EXPECT_THROW(itens.remove(), EAbort);
        EXPECT_EQ(itens.recordCount(), 2);
        // priced by hand
        for (itens.first(); !itens.eof(); itens.next())
            nota->AlterarItemDoDocumento(false, [](db::Dataset &d) { d.fieldByName(QStringLiteral("VALOR")).setValue(30); });
        if (!nota->TabelaEdicao.isEditing())
            nota->TabelaEdicao.edit();
        nota->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(1);
        nota->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Venda de sucata"));
        Classificar(*nota, 60);
        nota->btnOK->click();
        return ui::modalResult(nota);
    });
    quadro.ppiGerarPedidoOuVenda->trigger();
    ASSERT_EQ(notas, 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("PneuHis h join DOCRECIT i on i.ID_ITEM = h.ID_DOCRECIT "
                                       "where i.COMPLEMENTO like '%(' + cast(h.ID_PneuHis as varchar(10)) + ')%'")),
              2);
    // the board reloaded its list: both sold
    QStringList vendidos;
    for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
        vendidos << quadro.qryPneus.fieldByName(QStringLiteral("Vendido")).asString();
    EXPECT_EQ(vendidos, (QStringList{QStringLiteral("Sim"), QStringLiteral("Sim")}));
    quadro.ppmPneusPopup();
    EXPECT_FALSE(quadro.ppiGerarPedidoOuVenda->isVisible()) << "nothing left to sell";

    // another desk's note of the first tyre, made before the sale: its save keeps nothing
    Sql(QStringLiteral("update PneuHis set ID_DOCRECIT = null where ID_Pneu = %1").arg(a));
    quadro.SelecionarPneusGrid(QString());
    quadro.grdPneus->selectRow(0);
    TEdicaoDocFinanceiro segunda(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_TRUE(sf::PrepararNotaDeVendaDePneus(segunda, *quadro.grdPneus)) << presenter.texts().join(u'\n').toStdString();
    Sql(QStringLiteral("update PneuHis set ID_DOCRECIT = (select min(ID_ITEM) from DOCRECIT) where ID_Pneu = %1").arg(a));
    segunda.AlterarItemDoDocumento(false, [](db::Dataset &d) { d.fieldByName(QStringLiteral("VALOR")).setValue(30); });
    if (!segunda.TabelaEdicao.isEditing())
        segunda.TabelaEdicao.edit();
    segunda.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(1);
    segunda.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Outra venda"));
    Classificar(segunda, 30);
    presenter.shown.clear();
    segunda.btnOK->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("já está vinculado a outra venda"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT")), 2);
}

// The scrap list reads only what it shows; a sale note started from it takes each tyre's
// product, place and text from the tyre as it is now, so what another desk changed after the
// list opened (the model, the place, the product's construction) is in the note.
TEST_F(QuadroDePneus, NotaDeVendaComOPneuComoEstaAgora)
{
    const int a = Pneu(QStringLiteral("S1")), b = Pneu(QStringLiteral("S2"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Sucata'"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, TipRef, MARCA, Modelo, Dimensão, Construção, e_Pneu) "
                       "values (51, 'Pneu 295/80', 'PNE', 'Michelin', 'XZY', '295/80', 'Diagonal', 'S')"));
    const auto antes = DocumentosDoQuadroDePneus().notaDeVenda;
    DocumentosDoQuadroDePneus().notaDeVenda = sf::GerarNotaDeVendaDePneus;
    const auto devolver = qScopeGuard([&] { DocumentosDoQuadroDePneus().notaDeVenda = antes; });
    TPneuTroca quadro;
    for (TBotaoSituacaoPneu *botao : quadro.botoes)
        if (botao->objectName() == u"spbSucata")
            botao->click();
    ASSERT_EQ(quadro.qryPneus.recordCount(), 2);
    for (const char *fora : {"Modelo", "Construção", "NUMREF", "LocalDeEstoque"})
        EXPECT_EQ(quadro.qryPneus.findField(QString::fromUtf8(fora)), nullptr) << fora << " is not read by the list";
    QStringList historicos;
    for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
        historicos << quadro.qryPneus.fieldByName(QString::fromUtf8("Id Histórico")).asString();

    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    outra.execute(QStringLiteral("update PNEU set Modelo = 'G677', LocalDeEstoque = 'OF1' where ID_Pneu = %1").arg(a));
    outra.execute(QStringLiteral("update PNEU set NUMREF = 51 where ID_Pneu = %1").arg(b));
    outra.close();

    quadro.grdPneus->selectAll();
    int notas = 0;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *nota = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!nota)
            return 0;
        ++notas;
        EXPECT_EQ(nota->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString().trimmed(), QStringLiteral("OF1")) << "the first tyre's place now";
        db::Dataset &itens = *nota->ItensDoDocumento();
        QStringList linhas;
        for (itens.first(); !itens.eof(); itens.next())
            linhas << itens.fieldByName(QStringLiteral("NUMREF")).asString() + u'/' + itens.fieldByName(QStringLiteral("COMPLEMENTO")).asString();
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("50/Pneu S1(%1) Pirelli G677 275/80 Radial").arg(historicos.value(0)),
                                       QStringLiteral("51/Pneu S2(%1) Michelin XZY 295/80 Diagonal").arg(historicos.value(1))}));
        return int(ui::ModalResult::Cancel);
    });
    quadro.ppiGerarPedidoOuVenda->trigger();
    EXPECT_EQ(notas, 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), 0) << "cancelled";
}

// The branch of the tyre list: the typed one, else the current vehicle's through its prefix,
// read with the list at each opening, so another desk's move of the vehicle counts; a vehicle
// without prefix lists no tyre.
TEST_F(QuadroDePneus, FilialDaListaDeEstoque)
{
    Pneu(QStringLiteral("P01"));
    const int outro = Pneu(QStringLiteral("P02"));
    Sql(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('FL2', 'Filial dois', '02')"));
    Sql(QStringLiteral("update PNEU set LocalDeEstoque = 'FL2' where ID_Pneu = %1").arg(outro));
    TPneuTroca quadro;
    ASSERT_EQ(quadro.qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).asInteger(), 1);
    const auto estoque = [&quadro] {
        quadro.SelecionarPneusGrid(QStringLiteral("Estoque"));
        QStringList codigos;
        for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
            codigos << quadro.qryPneus.fieldByName(QString::fromUtf8("Código")).asString().trimmed();
        return codigos;
    };
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    EXPECT_EQ(estoque(), QStringList{QStringLiteral("P01")}) << "the vehicle's branch 01";
    outra.execute(QString::fromUtf8("update Veículo set Local = 'FL2' where Veículo = 1"));
    EXPECT_EQ(estoque(), QStringList{QStringLiteral("P02")}) << "the vehicle moved to branch 02 meanwhile";
    quadro.edtFilial->setText(QStringLiteral("01"));
    EXPECT_EQ(estoque(), QStringList{QStringLiteral("P01")}) << "the typed branch";
    quadro.edtFilial->clear();
    outra.execute(QStringLiteral("delete from EQUIPSM where Veículo = 1"));
    EXPECT_EQ(estoque(), QStringList()) << "a vehicle without prefix";
    outra.close();
}

// Beside the prefix, the vehicle's meter and accumulated as they are at each loading: a reading
// another desk adds shows at the next one, an hour meter changed meanwhile gives its unit; the
// board leaves the shared vehicle module on the vehicle another window chose.
TEST_F(QuadroDePneus, MedidorDoVeiculo)
{
    Veiculo->SelecionarVeiculo(2);
    TPneuTroca quadro;
    ASSERT_EQ(quadro.qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).asInteger(), 1);
    EXPECT_EQ(quadro.lblMedidor->text(), QString::fromUtf8("Odômetro: 1500 km"));
    EXPECT_EQ(quadro.lblAcumulado->text(), QStringLiteral("Acumulado: 1500 km"));
    EXPECT_EQ(quadro.lblPlaca->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(Veiculo->ObterVeiculo(), 2) << "the shared module's vehicle";
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    outra.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) "
                                    "values (1, '2026-03-12 00:00:00', 1800, 1800, 'Leitura', 'regmarcv')"));
    outra.execute(QString::fromUtf8("update Veículo set UnidadeMedidor = 'H' where Veículo = 1"));
    outra.close();
    EXPECT_EQ(quadro.lblMedidor->text(), QString::fromUtf8("Odômetro: 1500 km")) << "nothing read before the next loading";
    quadro.AtualizarPneus();
    // the meter's kind as the vehicle's row was listed, its unit as it is now
    const QString unidade = QString::fromLatin1(UnidadeDoMedidor(QStringLiteral("H")).unidadeDasMensagens);
    EXPECT_EQ(quadro.lblMedidor->text(), QString::fromUtf8("Odômetro: 1800 ") + unidade);
    EXPECT_EQ(quadro.lblAcumulado->text(), QStringLiteral("Acumulado: 1800 ") + unidade);
    quadro.edtFilialExit();
    EXPECT_EQ(quadro.lblMedidor->text(), QString::fromUtf8("Horímetro: 1800 ") + unidade) << "the vehicle listed again";
    EXPECT_EQ(Veiculo->ObterVeiculo(), 2);
}

// A tyre without a situation of its own is listed by its last history row's: in the scrap list,
// which reads that row, and in the stock list, which asks it only for such a tyre.
TEST_F(QuadroDePneus, SituacaoPeloUltimoHistorico)
{
    const int a = Pneu(QStringLiteral("H1")), b = Pneu(QStringLiteral("H2"));
    Sql(QString::fromUtf8("update PNEU set Situação = ''"));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) values (%1, '2026-03-05 00:00:00', 'Sucata', 'Novo', 0)").arg(b));
    TPneuTroca quadro;
    const auto lista = [&quadro](const char *situacao) {
        quadro.SelecionarPneusGrid(QString::fromUtf8(situacao));
        QStringList codigos;
        for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
            codigos << quadro.qryPneus.fieldByName(QString::fromUtf8("Código")).asString().trimmed();
        return codigos;
    };
    EXPECT_EQ(lista("Estoque"), QStringList{QStringLiteral("H1")});
    EXPECT_EQ(lista("Sucata"), QStringList{QStringLiteral("H2")});
    // its own situation first
    Sql(QString::fromUtf8("update PNEU set Situação = 'Sucata' where ID_Pneu = %1").arg(a));
    EXPECT_EQ(lista("Estoque"), QStringList());
    EXPECT_EQ(lista("Sucata"), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
}

// The mounted list's "Entrada" carries its time; the installation's option shows it as a short
// date, on every opening of the list.
TEST_F(QuadroDePneus, EntradaComoDataCurta)
{
    const int dd = Pneu(QStringLiteral("EN1"), QStringLiteral("DD"));
    Sql(QString::fromUtf8("update PneuHis set Data = '2026-03-02 10:30:00' where ID_Pneu = %1 and Operação = 'Veículo'").arg(dd));
    const auto entrada = [](TPneuTroca &q) {
        QAbstractItemModel *m = q.grdPneus->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (db::Field *f = q.grdPneus->fieldAtColumn(c); f && f->fieldName() == u"Entrada")
                return m->data(m->index(0, c), Qt::DisplayRole).toString();
        return QStringLiteral("sem coluna");
    };
    for (const bool opcao : {false, true}) {
        DefinirPersonalizacaoCliente(19, opcao);
        TPneuTroca quadro;
        ASSERT_EQ(quadro.qryPneus.recordCount(), 1);
        EXPECT_EQ(entrada(quadro).contains(QStringLiteral("10:30")), !opcao) << entrada(quadro).toStdString();
        EXPECT_TRUE(entrada(quadro).startsWith(QStringLiteral("02/03/2026"))) << entrada(quadro).toStdString();
        quadro.SelecionarPneusGrid(QString());
        EXPECT_EQ(entrada(quadro).contains(QStringLiteral("10:30")), !opcao) << "again after a reload";
    }
    DefinirPersonalizacaoCliente(19, false);
}

// The layout's markers are bold on white, an empty position's name black; the controls'
// colours (the empty filter, the plate) are on them once the board shows, and a filter typed
// on the shown board changes its colour at once.
TEST_F(QuadroDePneus, CoresDoDesenhoEDosControles)
{
    Pneu(QStringLiteral("PNEU01"), QStringLiteral("DD"));
    auto *quadro = new TPneuTroca;
    const auto fechar = qScopeGuard([&] {
        quadro->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("PneuTroca"));
    });
    ASSERT_NE(quadro->Configuracao(), nullptr);
    TRotuloPneu *rotulo = quadro->Configuracao()->LocalizarRotulo(QStringLiteral("DD"));
    TRotuloPneu *estepe = nullptr;
    for (TRotuloPneu *r : quadro->Configuracao()->Rotulos())
        if (ObterValorDica(r->toolTip(), QString::fromUtf8("Posição")).startsWith(QLatin1String("ST")))
            estepe = r;
    ASSERT_NE(estepe, nullptr) << "the vehicle's layout has a spare";
    QLabel *vazia = quadro->Configuracao()->LocalizarPainel(QStringLiteral("TDE"));
    // a wheel's label is transparent over the drawing; a spare's label and an empty position's panel are on white
    for (QLabel *l : {static_cast<QLabel *>(rotulo), static_cast<QLabel *>(estepe), vazia}) {
        EXPECT_TRUE(l->font().bold()) << l->objectName().toStdString();
        EXPECT_EQ(l->autoFillBackground(), l != rotulo) << l->objectName().toStdString();
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::white)) << l->objectName().toStdString();
    }
    EXPECT_EQ(vazia->palette().color(QPalette::WindowText), QColor(Qt::black));
    quadro->show();
    EXPECT_EQ(quadro->edtFiltro->styleSheet(), QStringLiteral("background: #d7e4f2;"));
    EXPECT_EQ(quadro->lblPlaca->styleSheet(), QStringLiteral("background: red; color: white; font-weight: bold;"));
    quadro->edtFiltro->setEditText(QStringLiteral("NADA"));
    EXPECT_EQ(quadro->edtFiltro->styleSheet(), QStringLiteral("background: yellow;")) << "no tyre of that code";
}

// A drag of a tyre, from the grid or a label, carries the tyre and where it came from, and shows
// the "PNEU" cursor whatever the drop would do.
TEST(ArrastoDePneu, LevaOPneuEOCursor)
{
    QObject dono;
    for (const char *origem : {"grade", "rotulo"}) {
        QDrag *drag = ArrastoDePneu(&dono, QString::fromLatin1(origem), 42);
        QString de;
        EXPECT_EQ(PneuDoArrasto(drag->mimeData(), &de), 42);
        EXPECT_EQ(de, QString::fromLatin1(origem));
        for (const Qt::DropAction acao : {Qt::MoveAction, Qt::IgnoreAction}) {
            EXPECT_FALSE(drag->dragCursor(acao).isNull()) << origem;
            EXPECT_EQ(drag->dragCursor(acao).toImage(), CursorDoPneu().toImage());
        }
    }
    const QImage cursor = CursorDoPneu().toImage();
    EXPECT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(cursor.pixel(0, 0)), 0) << "transparent round the tyre";
    EXPECT_GT(qAlpha(cursor.pixel(16, 4)), 0);
}

// An operator kept to PAT sees neither the vehicle at OF1 nor a tyre in stock there; without
// the installation option every place is listed.
TEST_F(QuadroDePneus, LocaisDoOperador)
{
    Pneu(QStringLiteral("PA1"));
    const int oficina = Pneu(QStringLiteral("OF1"));
    Sql(QStringLiteral("update PNEU set LocalDeEstoque = 'OF1' where ID_Pneu = %1").arg(oficina));
    Sql(QString::fromUtf8("update Veículo set Local = 'PAT' where Veículo = 2"));
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração) values (3, 'Van', 'K', 'OF1', 'Ativo', 9)"));
    const QString nome = ModuloDados->ObterNomeOperador();
    Sql(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(nome));
    Sql(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\") values (91, '%1', 'N')").arg(nome));
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, 'PAT')"));
    struct Caso {
        bool opcao;
        int veiculos;
        QStringList pneus;
    };
    for (const Caso &c : {Caso{true, 2, {QStringLiteral("PA1")}}, Caso{false, 3, {QStringLiteral("OF1"), QStringLiteral("PA1")}}}) {
        DefinirUsarCentroCustoPorOperador(c.opcao);
        TPneuTroca quadro;
        EXPECT_EQ(quadro.qryVeiculo.recordCount(), c.veiculos) << c.opcao;
        quadro.edtFilial->setText(QStringLiteral("01"));
        for (TBotaoSituacaoPneu *b : quadro.botoes)
            if (b->objectName() == u"spbEstoque")
                b->click();
        QStringList pneus;
        for (quadro.qryPneus.first(); !quadro.qryPneus.eof(); quadro.qryPneus.next())
            pneus << quadro.qryPneus.fieldByName(QString::fromUtf8("Código")).asString();
        EXPECT_EQ(pneus, c.pneus) << c.opcao;
    }
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// The tyre list's colours: in repair or retreading by the order (ready, not asked, running and
// due or not yet), in scrap and write-off by the sale; the other lists keep the grid's own.
TEST(CoresDoQuadroDePneus, PorSituacao)
{
    const QDate hoje(2026, 3, 15);
    const QColor info(0xFF, 0xFF, 0xE1);
    struct Caso {
        const char *situacao, *servico;
        QDate entrega;
        const char *vendido;
        QColor cor;
    };
    const Caso casos[] = {
        {"Recapagem", "Pronto", {}, "Não", QColor(Qt::cyan)},
        {"Conserto", "Não solicitado", {}, "Não", QColor(Qt::red)},
        {"Recapagem", "Em execução", QDate(2026, 3, 15), "Não", QColor(Qt::yellow)},
        {"Conserto", "Em execução", QDate(2026, 3, 1), "Não", QColor(Qt::yellow)},
        {"Recapagem", "Em execução", QDate(2026, 3, 16), "Não", info},
        {"Conserto", "Em execução", {}, "Não", info},
        {"Sucata", "Não solicitado", {}, "Sim", info},
        {"Baixado", "Não solicitado", {}, "Não", QColor(Qt::yellow)},
        {"Estoque", "Não solicitado", {}, "Não", QColor()},
        {"Veículo", "Pronto", {}, "Sim", QColor()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CorDoPneuNaGrade(QString::fromUtf8(c.situacao), QString::fromUtf8(c.servico), c.entrega, QString::fromUtf8(c.vendido), hoje), c.cor)
            << c.situacao << " " << c.servico;
}


// The board keeps, with its placement, the branch typed (applied to the vehicles at once when
// it opens again), the last six code filters, the latest first and each once, the height of its
// lower panel and its active control.
TEST_F(QuadroDePneus, FiltrosGuardados)
{
    settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("PneuTroca"));
    Sql(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('FL2', 'Filial dois', '02')"));
    Sql(QString::fromUtf8("update Veículo set Local = 'FL2' where Veículo = 2"));
    auto *quadro = new TPneuTroca;
    quadro->show();
    EXPECT_EQ(quadro->qryVeiculo.recordCount(), 2);
    quadro->edtFilial->setText(QStringLiteral("01"));
    quadro->edtFilialExit();
    EXPECT_EQ(quadro->qryVeiculo.recordCount(), 1);
    for (const char *f : {"A", "B", "C", "D", "E", "F", "G", "C"})
        quadro->LembrarFiltro(QString::fromLatin1(f));
    quadro->resize(900, 700);
    quadro->layout()->activate();
    const int total = quadro->divisor->sizes().value(0) + quadro->divisor->sizes().value(1);
    quadro->divisor->setSizes({total - 450, 450});
    ASSERT_EQ(quadro->pnlInferior->height(), 450);
    quadro->edtModelo->setFocus();
    QPointer<TPneuTroca> vivo(quadro);
    quadro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull()) << "the board frees itself when closed";

    auto *outro = new TPneuTroca;
    outro->show();
    EXPECT_EQ(outro->edtFilial->text(), QStringLiteral("01"));
    EXPECT_EQ(outro->qryVeiculo.recordCount(), 1) << "the branch applies on opening";
    QStringList filtros;
    for (int i = 0; i < outro->edtFiltro->count(); ++i)
        filtros << outro->edtFiltro->itemText(i);
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("D"),
                                    QStringLiteral("B")}));
    EXPECT_TRUE(outro->edtFiltro->currentText().isEmpty()) << "no filter applied on opening";
    EXPECT_EQ(outro->size(), QSize(900, 700));
    EXPECT_EQ(outro->pnlInferior->height(), 450) << "the lower panel's height is kept";
    EXPECT_EQ(outro->focusWidget(), outro->edtModelo) << "and so is the active control";
    outro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("PneuTroca"));
}


// Back from retreading, the rubber list takes a new value until it is closed; closed, a value
// outside it comes back to the last one taken, and the closing is stored for the next dialog.
TEST_F(PneusNaFrota, ListasDoRetornoDaRecapagem)
{
    const int p = Pneu(QStringLiteral("R1"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Recapagem', Borracha = 'B1' where ID_Pneu = %1").arg(p));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (600, 'Recap Sul')"));
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, FORNECEDOR) values (77, '2026-03-10', 600)"));
    Sql(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE) values (77, 50, 1)"));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado, ID_PEDIDOIT) values "
                          "(%1, '2026-03-05 00:00:00', 'Recapagem', 'Novo', 0, (select max(ID_ITEM) from PEDIDOIT))")
            .arg(p));
    const auto digitar = [](TMovimentacaoPneu &d, const QString &texto) {
        d.cbxBorracha->setEditText(texto);
        return d.cbxNotInList(d.cbxBorracha) ? d.cbxBorracha->currentText() : QStringLiteral("recusado:") + d.cbxBorracha->currentText();
    };
    {
        TMovimentacaoPneu d;
        d.Preparar(p, 0, QStringLiteral("Estoque"), 0, QString(), QString());
        ASSERT_FALSE(d.cbxBorracha->isHidden()) << "a retreading order's return asks for rubber and pattern";
        // the memo of the order, its note not in yet; the situation's picture small beside it
        EXPECT_EQ(d.lblRecapagem->text(), QString::fromUtf8("Pedido: 77\nRecapador: Recap Sul\nRemessa: 10/03/2026\nNota: \nEntrega: \nDimensão: 275/80"));
        EXPECT_EQ(d.imgOrigem->pixmap().size(), QSize(40, 40));
        EXPECT_FALSE(d.imgOrigem->isHidden());
        EXPECT_EQ(d.imgDestino->pixmap().size(), QSize(77, 77)) << "the destination's picture, large";
        EXPECT_EQ(d.cbxBorracha->findText(QStringLiteral("B1")), 0);
        EXPECT_EQ(digitar(d, QStringLiteral("B2")), QStringLiteral("B2")) << "an open list takes a new value";
        d.ppmOpcoesCampoPopup();
        EXPECT_FALSE(d.opmNaoPermitirMaisOpcoes->isChecked());
        d.opmNaoPermitirMaisOpcoesClick();
        EXPECT_TRUE(d.opmNaoPermitirMaisOpcoes->isChecked());
        EXPECT_EQ(digitar(d, QStringLiteral("B3")), QStringLiteral("recusado:B2"));
        EXPECT_EQ(digitar(d, QStringLiteral("B1")), QStringLiteral("B1"));
    }
    // the service note in: its number, then code, number and series written together
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, CODDOC, NUMDOC, SERDOC, DATAEMI) values (880, 'NF', '1234', '1', '2026-03-12')"));
    Sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, Id_ItemPedidoIt) values (880, 50, 1, (select max(ID_ITEM) from PEDIDOIT))"));
    TMovimentacaoPneu outro;
    outro.Preparar(p, 0, QStringLiteral("Estoque"), 0, QString(), QString());
    EXPECT_TRUE(outro.lblRecapagem->text().contains(QStringLiteral("\nNota: 880 NF12341\nEntrega: 12/03/2026\n"))) << outro.lblRecapagem->text().toStdString();
    outro.ppmOpcoesCampoPopup();
    EXPECT_TRUE(outro.opmNaoPermitirMaisOpcoes->isChecked()) << "stored in Opções";
    EXPECT_EQ(digitar(outro, QStringLiteral("B9")), QStringLiteral("recusado:"));
    EXPECT_TRUE(outro.Opcoes.Permitidas(QStringLiteral("cbxDesenho"))) << "each list on its own";
    outro.opmNaoPermitirMaisOpcoesClick();
    EXPECT_EQ(digitar(outro, QStringLiteral("B9")), QStringLiteral("B9"));
}


// A picture for each situation a tyre can leave the vehicle for, each its own; none for a wheel.
TEST(ImagemDaSituacaoPneu, UmaPorSituacao)
{
    QList<QImage> vistas;
    for (const char *s : {"Estoque", "Conserto", "Recapagem", "Sucata", "Baixado"}) {
        const QPixmap p = ImagemDaSituacaoPneu(QString::fromUtf8(s));
        ASSERT_EQ(p.size(), QSize(77, 77)) << s;
        EXPECT_FALSE(vistas.contains(p.toImage())) << s;
        vistas << p.toImage();
        EXPECT_EQ(ImagemDaSituacaoPneu(QString::fromUtf8(s), 40).size(), QSize(40, 40));
    }
    EXPECT_TRUE(ImagemDaSituacaoPneu(QString::fromUtf8("Veículo")).isNull());
    EXPECT_TRUE(ImagemDaSituacaoPneu(QString()).isNull());
}

// The movement dialog keeps its size with the form from one movement to the next.
TEST_F(PneusNaFrota, TamanhoDoDialogoGuardado)
{
    settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("MovimentacaoPneu"));
    const int p = Pneu(QStringLiteral("G1"));
    {
        TMovimentacaoPneu d;
        d.Preparar(p, 0, QStringLiteral("Conserto"), 0, QString(), QString());
        d.show();
        d.resize(d.width() + 37, d.height() + 23);
        const QSize tamanho = d.size();
        d.reject();
        TMovimentacaoPneu outro;
        outro.Preparar(p, 0, QStringLiteral("Conserto"), 0, QString(), QString());
        outro.show();
        EXPECT_EQ(outro.size(), tamanho);
        outro.reject();
    }
    settings::RegistryStorage(ObterRaizRegistro()).deletePath(QStringLiteral("MovimentacaoPneu"));
}

}
