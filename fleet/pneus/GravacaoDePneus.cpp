/*
 * Moves a tyre between vehicles and situations, keeping its PNEU row and its PneuHis history in
 * step. GravarMovimentacaoPneu reads the tyres, checks date, destination and room on the vehicle,
 * works out the new life and the running, and then updates PNEU and inserts the history. That
 * order matters, because the checks and the running must see the database as it stood before the
 * movement. The helpers in the unnamed namespace work on the connection they are given and hold no
 * state, so their statements belong to the transaction opened by the caller.
 */
#include "fleet/pneus/GravacaoDePneus.h"

#include "Repositorio/core/Excecoes.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QLocale>

using namespace os_detalhe;

// The table is built on the first call and lives until the program ends, so the pointers
// SituacaoDePneu hands out stay valid.
const std::array<TSituacaoDePneu, 6> &SituacoesDePneu()
{
    // The texts are UTF-8 and must be read with fromUtf8, as "Veículo" has an accent. Its row has
    // no button and no picture: a tyre gets there by being mounted, not by choosing the situation.
    static const std::array<TSituacaoDePneu, 6> s = {{
        {"Veículo", "", "", "Pneus montados no veículo:", ""},
        {"Estoque", "spbEstoque", "Estoque", "Pneus em estoque:", "PN_ESTOQUE"},
        {"Conserto", "spbConserto", "Conserto", "Pneus em conserto:", "PN_CONSERTO"},
        {"Recapagem", "spbRecape", "Recape", "Pneus na recapagem:", "PN_RECAPAGEM"},
        {"Sucata", "spbSucata", "Sucata", "Sucata:", "PN_SUCATA"},
        {"Baixado", "spbBaixa", "Baixa", "Pneus eliminados:", "PN_BAIXADO"},
    }};
    return s;
}

// Exact, case-sensitive search. A null result means the text is none of the six, which
// GravarMovimentacaoPneu uses to refuse an unknown destination.
const TSituacaoDePneu *SituacaoDePneu(const QString &situacao)
{
    for (const TSituacaoDePneu &s : SituacoesDePneu())
        if (situacao == QString::fromUtf8(s.situacao))
            return &s;
    return nullptr;
}

QString ObterValorDica(const QString &dica, const QString &nome)
{
    // The equals sign is part of the prefix, so looking for "Pneu" does not stop at a line
    // "Pneu2=7". The first matching line wins, and its value may itself contain further equals
    // signs.
    const QString inicio = nome + u'=';
    for (const QString &linha : dica.split(QStringLiteral("\r\n")))
        if (linha.startsWith(inicio))
            return linha.mid(inicio.size());
    return {};
}

QString EstadoAposRecapagem(const QString &estado)
{
    // "2º recape" gives 2 and so "3º recape"; a state that is empty or begins with a letter gives
    // 0 and so "1º recape"; "9º recape" would reach 10 and gives the empty text.
    const int n = !estado.isEmpty() && estado[0].isDigit() ? estado[0].digitValue() : 0;
    return n + 1 <= 9 ? QString::number(n + 1) + QString::fromUtf8("º recape") : QString();
}

namespace {

// One tyre as the database has it now. LerPneu fills it by position, so the order of the fields
// must stay the same as in its return statement.
struct TPneuLido {
    bool existe = false;
    QString codigo, situacao, estado, posicao, eixo, local;
    QVariant veiculo, acumulado;
};

TPneuLido LerPneu(db::Connection &c, int id)
{
    // The situation comes from dbo.ObterStatusPneu and not from the Situação column, so the tests
    // on it follow the function's answer. Vehicle and accumulated value stay QVariant to keep null
    // apart from zero.
    const QList<Linha> l = Ler(c,
        QString::fromUtf8("select p.Código, dbo.ObterStatusPneu(p.ID_Pneu) as Situação, p.Estado, p.Veículo, p.Posição, p.Eixo, "
                          "p.Acumulado, p.LocalDeEstoque from PNEU p where p.ID_Pneu = :P"),
        {{"P", id}});
    if (l.isEmpty())
        return {};
    const Linha &r = l.front();
    return {true, Texto(r, "Código"), Texto(r, "Situação"), Texto(r, "Estado"), Texto(r, "Posição"), Texto(r, "Eixo"),
            Texto(r, "LocalDeEstoque"), Campo(r, "Veículo"), Campo(r, "Acumulado")};
}

QString Data(const QDateTime &d) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d.date(), QStringLiteral("dd/MM/yyyy")); }

// A tyre is not moved back in time: no movement before its last event.
void ValidarData(db::Connection &c, int pneu, const QString &codigo, const QDateTime &data)
{
    // Only the days are compared: with a last event on the 10th at 14:00, a movement dated the
    // 10th at 00:00 passes and one on the 9th is refused. A tyre without history has a null
    // maximum and takes any date.
    const QVariant ultima = Valor(c, QStringLiteral("select max(Data) from PneuHis where ID_Pneu = :P"), {{"P", pneu}});
    if (!ultima.isNull() && data.date() < ultima.toDateTime().date())
        throw EErro(QString::fromUtf8("A data da movimentação (%1) é anterior ao último evento do pneu %2 (%3).")
                        .arg(Data(data), codigo, Data(ultima.toDateTime())));
}

QVariant AcumuladoDoVeiculo(db::Connection &c, const QVariant &veiculo, const QDateTime &data)
{
    return Valor(c, QStringLiteral("select dbo.ObterAcumuladoVeiculoNaData(:V, :D)"), {{"V", veiculo}, {"D", data}});
}

double AcumuladoDoPneu(db::Connection &c, const QString &codigo, const QDateTime &data)
{
    // A null answer becomes 0 here, while AcumuladoDoVeiculo hands its QVariant on so that an
    // absent reading can stay absent in the history.
    return Valor(c, QStringLiteral("select dbo.ObterAcumuladoPneuNaData(:C, :D)"), {{"C", codigo}, {"D", data}}).toDouble();
}

// Turns an empty text into a QVariant without a value, so that the column is left null instead of
// holding an empty string.
QVariant Nulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

int Inserir(db::Connection &c, const QList<std::pair<QString, QVariant>> &valores)
{
    Insercoes novas(c);
    return novas.Inserir(QStringLiteral("PneuHis"), QStringLiteral("ID_PneuHis"), valores).toInt();
}

}

// The numbered steps depend on each other: the first frees the position, the second takes the
// moving tyre off its vehicle, and only then can the third mount it, since its update asks for a
// tyre on no vehicle.
int GravarMovimentacaoPneu(db::Connection &c, const TMovimentoDePneu &m)
{
    // Every throw below leaves the function before commit(), so a refusal after some of the
    // updates undoes those too.
    db::TransactionGuard transacao(c);
    // read inside the transaction: what another workstation committed meanwhile counts
    const TPneuLido pneu = LerPneu(c, m.pneu);
    if (!pneu.existe)
        throw EErro(QString::fromUtf8("Favor informar o pneu a movimentar"));
    TPneuLido trocado;
    // The replaced tyre must still be mounted at this moment; the dialog may have been open while
    // someone else took it off.
    if (m.pneuDestino > 0) {
        trocado = LerPneu(c, m.pneuDestino);
        if (!trocado.existe || trocado.situacao != u"Veículo" || trocado.veiculo.isNull())
            throw EErro(QString::fromUtf8("O pneu a substituir não está mais montado em um veículo."));
        if (m.pneuDestino == m.pneu)
            throw EErro(QString::fromUtf8("Um pneu não pode substituir a si mesmo."));
    }
    ValidarData(c, m.pneu, pneu.codigo, m.data);
    if (trocado.existe)
        ValidarData(c, m.pneuDestino, trocado.codigo, m.data);

    // where the tyre goes: the replaced tyre's place, a wheel position, or a situation
    int veiculo = m.veiculo;
    QString posicao = m.posicao, eixo = m.eixo;
    // For a replacement the place comes from the row just read, and whatever the caller put in
    // veiculo, posicao and eixo is ignored.
    if (trocado.existe) {
        veiculo = trocado.veiculo.toInt();
        posicao = trocado.posicao;
        eixo = trocado.eixo;
    }
    const bool montagem = veiculo > 0;
    // A tyre on no vehicle has a null here, which converts to 0 and cannot equal a vehicle above
    // 0. Moving to another position of the same vehicle passes this test.
    if (montagem && pneu.veiculo.toInt() == veiculo && pneu.posicao == posicao)
        throw EErro(QString::fromUtf8("O pneu %1 já está nesta posição.").arg(pneu.codigo));
    if (!montagem && !SituacaoDePneu(m.situacao))
        throw EErro(QString::fromUtf8("Situação de pneu desconhecida: %1").arg(m.situacao));

    QVariant unidade, localDoVeiculo;
    if (montagem) {
        const QList<Linha> v = Ler(c, QString::fromUtf8("select QtdePneus, QtdeEstepes, UnidadeMedidor, Local from Veículo where Veículo = :V"),
                                   {{"V", veiculo}});
        if (v.isEmpty())
            throw EErro(QString::fromUtf8("O veículo %1 não existe.").arg(veiculo));
        const int qtdePneus = Campo(v.front(), "QtdePneus").toInt(), qtdeEstepes = Campo(v.front(), "QtdeEstepes").toInt();
        unidade = Campo(v.front(), "UnidadeMedidor");
        localDoVeiculo = Campo(v.front(), "Local");
        // the tyres there before the movement, the moving one too; the replaced one leaves in it
        const QList<Linha> n = Ler(c,
            QString::fromUtf8("select sum(case when Posição like 'ST%' then 0 else 1 end) as Pneus, "
                              "sum(case when Posição like 'ST%' then 1 else 0 end) as Estepes from PNEU where Veículo = :V and ID_Pneu <> :T"),
            {{"V", veiculo}, {"T", m.pneuDestino}});
        // The sums are null when no tyre is counted, and convert to 0. With pneuDestino at 0
        // nothing is excluded. On a vehicle registered with 6 wheels and full, a replacement
        // counts 5 and passes as 6 < 5 + 1 is false, while a plain mounting counts 6 and is
        // refused as 6 < 7.
        const int pneus = n.isEmpty() ? 0 : Campo(n.front(), "Pneus").toInt(), estepes = n.isEmpty() ? 0 : Campo(n.front(), "Estepes").toInt();
        // This also stops a spare on such a vehicle, as the two tests below compare a spare only
        // with the number of spares.
        if (qtdePneus == 0)
            throw EErro(QString::fromUtf8("O veículo %1 está com o número de pneus informado como zero.").arg(veiculo));
        if (!EhEstepe(posicao) && qtdePneus < pneus + 1)
            throw EErro(QString::fromUtf8("O número de pneus indicados no cadastro deste veículo é: %1, e já estão colocados %2.")
                            .arg(qtdePneus).arg(pneus));
        if (EhEstepe(posicao) && qtdeEstepes < estepes + 1)
            throw EErro(QString::fromUtf8("O número de estepes indicados no cadastro deste veículo é: %1, e já estão colocados %2.")
                            .arg(qtdeEstepes).arg(estepes));
    }

    // the running is read before anything of this movement is written
    const QString estadoRecapado = pneu.situacao == u"Recapagem" ? EstadoAposRecapagem(pneu.estado) : QString();
    // A new life starts its running at zero. A tyre back from "9º recape" gets no new life, so it
    // keeps both its state and the running accumulated so far.
    const double acumulado = estadoRecapado.isEmpty() ? AcumuladoDoPneu(c, pneu.codigo, m.data) : 0.0;
    const double acumuladoTrocado = trocado.existe ? AcumuladoDoPneu(c, trocado.codigo, m.data) : 0.0;
    const QString estado = estadoRecapado.isEmpty() ? pneu.estado : estadoRecapado;
    // The same text goes to PNEU.Situação and to PneuHis.Operação.
    const QString situacao = montagem ? QString::fromUtf8("Veículo") : m.situacao;

    // 1: the replaced tyre leaves its position, back in stock where its vehicle is
    if (trocado.existe
        && Executar(c,
               QString::fromUtf8("update PNEU set Situação = 'Estoque', Veículo = null, Posição = null, Eixo = null, "
                                 "LocalDeEstoque = coalesce(:L, LocalDeEstoque) where ID_Pneu = :T and Veículo = :V and Posição = :Pos"),
               {{"L", localDoVeiculo}, {"T", m.pneuDestino}, {"V", trocado.veiculo}, {"Pos", trocado.posicao}})
               != 1)
        throw EErro(QString::fromUtf8("O pneu %1 foi movimentado por outra estação.").arg(trocado.codigo));
    // 2: the moving tyre leaves the position it held
    if (!pneu.veiculo.isNull()
        && Executar(c, QString::fromUtf8("update PNEU set Veículo = null, Posição = null, Eixo = null where ID_Pneu = :P and Veículo = :V"),
                    {{"P", m.pneu}, {"V", pneu.veiculo}})
               != 1)
        throw EErro(QString::fromUtf8("O pneu %1 foi movimentado por outra estação.").arg(pneu.codigo));
    // 3: and goes where it was sent
    // back from retreading the chosen rubber and tread are written even at the last life, which keeps its Estado
    const bool voltaDaRecapagem = pneu.situacao == u"Recapagem";
    // These fragments are spliced into whichever update runs below, so a tyre that was not at the
    // retreader keeps its Estado, rubber and tread, and a depth that was not measured leaves the
    // Sulco column as it was.
    const QString novaVida = voltaDaRecapagem ? QStringLiteral(", Estado = :Estado, Borracha = :B, Desenho = :De") : QString();
    const QString sulco = m.sulco.isNull() ? QString() : QStringLiteral(", Sulco = :Sulco");
    if (montagem) {
        int montados = 0;
        try {
            // AcumuladoUnid takes the vehicle's meter unit only while the tyre has no accumulated
            // value; once it has one, the unit it was counted in stays.
            montados = Executar(c,
                QString::fromUtf8("update PNEU set Situação = 'Veículo', Veículo = :V, Posição = :Pos, Eixo = :E, LocalDeEstoque = coalesce(:L, LocalDeEstoque), "
                                  "AcumuladoUnid = case when Acumulado is null then :U else AcumuladoUnid end%1%2 "
                                  "where ID_Pneu = :P and Veículo is null").arg(novaVida, sulco),
                {{"V", veiculo}, {"Pos", posicao}, {"E", Nulo(eixo)}, {"L", localDoVeiculo}, {"U", unidade}, {"P", m.pneu},
                 {"Estado", estado}, {"B", Nulo(m.borracha)}, {"De", Nulo(m.desenho)}, {"Sulco", m.sulco}});
        } catch (const db::Error &) {
            // the unique position: another workstation mounted a tyre there first
            montados = -1;
        }
        // Zero rows means the tyre no longer was free, and -1 that the database refused the
        // update; both end in the same message and undo steps 1 and 2.
        if (montados != 1)
            throw EErro(QString::fromUtf8("A posição %1 do veículo %2 já foi ocupada por outro pneu. Nada foi gravado.").arg(posicao).arg(veiculo));
    } else {
        Executar(c, QString::fromUtf8("update PNEU set Situação = :S%1%2 where ID_Pneu = :P").arg(novaVida, sulco),
                 {{"S", situacao}, {"P", m.pneu}, {"Estado", estado}, {"B", Nulo(m.borracha)}, {"De", Nulo(m.desenho)}, {"Sulco", m.sulco}});
    }

    // the history: the vehicle's accumulated meter where it was mounted or from where it left
    QVariant medidor;
    // A tyre that goes from one situation to another without a vehicle on either side gets a null
    // meter.
    if (montagem)
        medidor = AcumuladoDoVeiculo(c, veiculo, m.data);
    else if (pneu.situacao == u"Veículo" && !pneu.veiculo.isNull())
        medidor = AcumuladoDoVeiculo(c, pneu.veiculo, m.data);
    // This row goes in first because its key is stored as ID_Troca in the replaced tyre's row,
    // tying the two halves of the exchange together.
    const int historico = Inserir(c, {{QStringLiteral("ID_Pneu"), m.pneu},
                                      {QStringLiteral("Data"), m.data},
                                      {QString::fromUtf8("Operação"), situacao},
                                      {QStringLiteral("Estado"), Nulo(estado)},
                                      {QString::fromUtf8("Veículo"), montagem ? QVariant(veiculo) : QVariant()},
                                      {QString::fromUtf8("Posição"), montagem ? Nulo(posicao) : QVariant()},
                                      {QStringLiteral("Eixo"), montagem ? Nulo(eixo) : QVariant()},
                                      {QStringLiteral("Medidor"), medidor},
                                      {QStringLiteral("Acumulado"), acumulado},
                                      {QStringLiteral("Sulco"), m.sulco},
                                      {QString::fromUtf8("Histórico"), Nulo(m.historico)},
                                      {QStringLiteral("Borracha"), Nulo(m.borracha)},
                                      {QStringLiteral("Desenho"), Nulo(m.desenho)}});
    if (trocado.existe) {
        // The typed meter wins when it is above zero; otherwise the reading comes from the vehicle
        // the tyre was on, taken from the data read before step 1 cleared it.
        Inserir(c, {{QStringLiteral("ID_Pneu"), m.pneuDestino},
                    {QStringLiteral("Data"), m.data},
                    {QString::fromUtf8("Operação"), QStringLiteral("Estoque")},
                    {QStringLiteral("Estado"), Nulo(trocado.estado)},
                    {QStringLiteral("Medidor"), m.medidor > 0 ? QVariant(m.medidor) : AcumuladoDoVeiculo(c, trocado.veiculo, m.data)},
                    {QStringLiteral("Acumulado"), acumuladoTrocado},
                    {QStringLiteral("Sulco"), m.sulcoDestino},
                    {QString::fromUtf8("Histórico"), Nulo(m.historico)},
                    {QStringLiteral("ID_Troca"), historico}});
    }
    transacao.commit();
    return historico;
}
