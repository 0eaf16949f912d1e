/*
 * Keeps a subassembly's current place and its movement history in step. Mounting and removing
 * change the master row with a conditional update whose row count is also the check, then write a
 * history row; a movement repeated for the same service item corrects the earlier one instead of
 * adding a second. Undoing an item reverses its movements and deletes their rows. These functions
 * open no transaction and report refusal by throwing, sometimes after earlier updates, so the
 * caller needs one transaction around each call to keep the two tables consistent.
 */
#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"

#include "Repositorio/core/Excecoes.h"
#include "fleet/os/AcessoDaOS_p.h"

using namespace os_detalhe;

namespace {

// Gives the code used in error messages, or the id as text when the code is blank. An unregistered
// id throws its own message, which then replaces the one the caller was composing.
QString CodigoDoSubconjunto(db::Connection &c, int id)
{
    const QList<Linha> l = Ler(c, QStringLiteral("select CODIGO from SUBCONJSM where ID_SUBCONJ = :Id"), {{"Id", id}});
    if (l.isEmpty())
        throw EErro(QStringLiteral("O subconjunto %1 não está cadastrado.").arg(id));
    const QString codigo = Texto(l.constFirst(), "CODIGO");
    return codigo.isEmpty() ? QString::number(id) : codigo;
}

// The item's row of one operation, 0 when none.
int LinhaDoItem(db::Connection &c, const QVariant &item, const QString &operacao, int *subconjunto)
{
    // A movement made outside a service order has no item, so there is nothing earlier to correct
    // and it is treated as new.
    if (item.isNull() || !item.isValid())
        return 0;
    const QList<Linha> l = Ler(c,
                               QString::fromUtf8("select ID_SUBCONJHis, ID_SUBCONJ from SubconjHis where ID_ITOSINTERNA = :Item "
                                                 "and Operação = :Operacao order by ID_SUBCONJHis"),
                               {{"Item", item}, {"Operacao", operacao}});
    // On this path the output parameter is left untouched; callers read it only when the returned
    // row is not 0.
    if (l.isEmpty())
        return 0;
    *subconjunto = Campo(l.constFirst(), "ID_SUBCONJ").toInt();
    return Campo(l.constFirst(), "ID_SUBCONJHIS").toInt();
}

// Rewrites an item's row with the event's values.
void Reescrever(db::Connection &c, int linha, const TEventoDoSubconjunto &e, const QVariant &acumulado)
{
    // Date, text and readings alone are replaced; the subassembly, operation and equipment of the
    // row stay. With no date in the event, the server's current time is used.
    Executar(c,
             QString::fromUtf8("update SubconjHis set Data = :Data, Histórico = :Historico, Acumulado = :Acumulado, Medidor = :Medidor "
                               "where ID_SUBCONJHis = :Linha"),
             {{"Data", e.data.isValid() ? QVariant(e.data) : Valor(c, QStringLiteral("select GetDate()"))},
              {"Historico", e.historico},
              {"Acumulado", acumulado},
              {"Medidor", e.medidor},
              {"Linha", linha}});
}

// The reading to record: the event's own when it has one, otherwise the total held in the
// subassembly's master row.
QVariant AcumuladoDoEvento(db::Connection &c, const TEventoDoSubconjunto &e)
{
    if (!e.acumulado.isNull() && e.acumulado.isValid())
        return e.acumulado;
    return Valor(c, QStringLiteral("select MARCACUM from SUBCONJSM where ID_SUBCONJ = :Id"), {{"Id", e.subconjunto}});
}

QString Aparado(const QString &s) { return s.trimmed(); }

}

// Adds one history row and returns its new key. Blank operation, text and equipment are stored as
// null and not as empty strings. The accumulated reading is written as given; mounting and
// removing fill it in beforehand.
int RegistrarEventoDoSubconjunto(db::Connection &conexao, const TEventoDoSubconjunto &e)
{
    // A missing date is taken from the database server, so rows written from different
    // workstations follow one clock.
    const QVariant data = e.data.isValid() ? QVariant(e.data) : Valor(conexao, QStringLiteral("select GetDate()"));
    Insercoes novas(conexao);
    return novas
        .Inserir(QStringLiteral("SubconjHis"), QStringLiteral("ID_SUBCONJHis"),
                 {{QStringLiteral("ID_SUBCONJ"), e.subconjunto},
                  {QStringLiteral("Data"), data},
                  {QString::fromUtf8("Operação"), e.operacao.isEmpty() ? QVariant() : QVariant(e.operacao)},
                  {QString::fromUtf8("Histórico"), e.historico.isEmpty() ? QVariant() : QVariant(e.historico)},
                  {QStringLiteral("EQUIPAMENTO"), Aparado(e.equipamento).isEmpty() ? QVariant() : QVariant(Aparado(e.equipamento))},
                  {QStringLiteral("Acumulado"), e.acumulado},
                  {QStringLiteral("Medidor"), e.medidor},
                  {QStringLiteral("ID_DOCPAGIT"), e.itemDaCompra},
                  {QStringLiteral("ID_DOCRECIT"), e.itemDaVenda},
                  {QStringLiteral("ID_ITOSINTERNA"), e.itemDaOS},
                  {QStringLiteral("ID_PEDIDOIT"), e.itemDoPedido}})
        .toInt();
}

// Mounts a subassembly and returns the key of its history row. If the service item already mounted
// this one, only that row is corrected. If it mounted another, that one is released first: an item
// that had mounted 5 and now mounts 8 clears 5's equipment, deletes its row and then mounts 8.
// Being already on the same equipment is accepted by the update below. The event is taken by value
// because it is altered before being recorded.
int MontarSubconjunto(db::Connection &conexao, const QString &equipamento, TEventoDoSubconjunto e)
{
    const QString prefixo = Aparado(equipamento);
    const QVariant acumulado = AcumuladoDoEvento(conexao, e);
    int anterior = 0;
    if (const int linha = LinhaDoItem(conexao, e.itemDaOS, OperacaoDeMontagem, &anterior)) {
        // Same subassembly as before: the master row already reflects the mounting, so it is not
        // updated again.
        if (anterior == e.subconjunto) {
            Reescrever(conexao, linha, e, acumulado);
            return linha;
        }
        // the service now mounts another one: the first goes back to the stock
        if (Executar(conexao, QStringLiteral("update SUBCONJSM set EQUIPAMENTO = null where ID_SUBCONJ = :Id and EQUIPAMENTO = :Equipamento"),
                     {{"Id", anterior}, {"Equipamento", prefixo}})
            != 1)
            throw EErro(QString::fromUtf8("O subconjunto %1 não está mais colocado no equipamento %2.").arg(CodigoDoSubconjunto(conexao, anterior), prefixo));
        // Deleted only after the release succeeded, so the history never loses a mounting that
        // could not be reversed.
        Executar(conexao, QStringLiteral("delete from SubconjHis where ID_SUBCONJHis = :Linha"), {{"Linha", linha}});
    }
    // Equipment without a matching vehicle returns no row here, because of the inner join, and is
    // reported as not registered.
    const QList<Linha> maquina = Ler(conexao,
                                     QString::fromUtf8("select Veículo.Local from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo "
                                                       "where EQUIPSM.PREFIXO = :Prefixo"),
                                     {{"Prefixo", prefixo}});
    if (prefixo.isEmpty() || maquina.isEmpty())
        throw EErro(QString::fromUtf8("O equipamento %1 não está cadastrado.").arg(prefixo));
    // May be null when the vehicle has no place; the update's coalesce then keeps the
    // subassembly's present one.
    const QVariant local = Campo(maquina.constFirst(), "LOCAL");
    // only from the stock: two orders mounting one subassembly, the second is refused
    if (Executar(conexao,
                 QStringLiteral("update SUBCONJSM set EQUIPAMENTO = :Equipamento, LocalDeEstoque = coalesce(:Local, LocalDeEstoque) "
                                "where ID_SUBCONJ = :Id and (EQUIPAMENTO is null or EQUIPAMENTO = '' or EQUIPAMENTO = :Equipamento)"),
                 {{"Equipamento", prefixo}, {"Local", local}, {"Id", e.subconjunto}})
        != 1) {
        // Asked before the location, so that an id that does not exist is reported as unregistered
        // and not as mounted on a blank equipment.
        const QString codigo = CodigoDoSubconjunto(conexao, e.subconjunto);
        const QString onde = Valor(conexao, QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = :Id"), {{"Id", e.subconjunto}})
                                 .toString()
                                 .trimmed();
        throw EErro(QString::fromUtf8("O subconjunto %1 está colocado no equipamento %2.").arg(codigo, onde));
    }
    e.operacao = OperacaoDeMontagem;
    e.equipamento = prefixo;
    e.acumulado = acumulado;
    return RegistrarEventoDoSubconjunto(conexao, e);
}

// The mirror of mounting: takes the subassembly off the given equipment, moves it to a stock place
// and returns the history row's key. If the service item had removed another one, that one is put
// back first, which is possible only while it is still free.
int RetirarSubconjunto(db::Connection &conexao, const QString &equipamento, TEventoDoSubconjunto e, const QString &local)
{
    const QString prefixo = Aparado(equipamento);
    const QVariant acumulado = AcumuladoDoEvento(conexao, e);
    int anterior = 0;
    if (const int linha = LinhaDoItem(conexao, e.itemDaOS, OperacaoDeRetirada, &anterior)) {
        // The removal was already made, so running the update below again would fail: the
        // equipment is null by now. Only the history row is corrected.
        if (anterior == e.subconjunto) {
            Reescrever(conexao, linha, e, acumulado);
            return linha;
        }
        // the service now removes another one: the first goes back on the machine
        if (Executar(conexao,
                     QStringLiteral("update SUBCONJSM set EQUIPAMENTO = :Equipamento where ID_SUBCONJ = :Id and (EQUIPAMENTO is null or EQUIPAMENTO = '')"),
                     {{"Id", anterior}, {"Equipamento", prefixo}})
            != 1)
            throw EErro(QString::fromUtf8("O subconjunto %1 já foi colocado em outro equipamento.").arg(CodigoDoSubconjunto(conexao, anterior)));
        Executar(conexao, QStringLiteral("delete from SubconjHis where ID_SUBCONJHis = :Linha"), {{"Linha", linha}});
    }
    // the stock place is where the machine stands, unless the caller names one
    QVariant lugar = Aparado(local).isEmpty() ? QVariant() : QVariant(Aparado(local));
    // The lookup may also find nothing; coalesce in the update then leaves the stock place as it
    // is.
    if (lugar.isNull())
        lugar = Valor(conexao,
                      QString::fromUtf8("select Veículo.Local from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo "
                                        "where EQUIPSM.PREFIXO = :Prefixo"),
                      {{"Prefixo", prefixo}});
    // The condition on the equipment is the check itself: zero rows updated means the subassembly
    // is not there. A blank prefix is refused before the update is tried.
    if (prefixo.isEmpty()
        || Executar(conexao,
                    QStringLiteral("update SUBCONJSM set EQUIPAMENTO = null, LocalDeEstoque = coalesce(:Local, LocalDeEstoque) "
                                   "where ID_SUBCONJ = :Id and EQUIPAMENTO = :Equipamento"),
                    {{"Local", lugar}, {"Id", e.subconjunto}, {"Equipamento", prefixo}})
               != 1)
        throw EErro(QString::fromUtf8("O subconjunto %1 não está colocado no equipamento %2.").arg(CodigoDoSubconjunto(conexao, e.subconjunto), prefixo));
    e.operacao = OperacaoDeRetirada;
    // A removal is recorded without equipment, which is why undoing one has to take the equipment
    // from the service order.
    e.equipamento.clear();
    e.acumulado = acumulado;
    return RegistrarEventoDoSubconjunto(conexao, e);
}

// Reverses the mountings and removals of one service item, deletes their history rows and returns
// how many there were, 0 when the item moved nothing. Each reversal demands that the subassembly
// still be where the movement left it; otherwise it throws, since a later movement has overtaken
// it.
int DesfazerMovimentosDoItem(db::Connection &conexao, int itemDaOS)
{
    // The order's equipment is where removed subassemblies return, because their rows name none.
    const QString equipamento =
        Valor(conexao,
              QStringLiteral("select OSINTERNASM.EQUIPAMENTO from ITOSINTERNASM inner join OSINTERNASM on OSINTERNASM.NUMOS = ITOSINTERNASM.NUMOS "
                             "where ITOSINTERNASM.ID_ITOSINTERNA = :Item"),
              {{"Item", itemDaOS}})
            .toString()
            .trimmed();
    const QList<Linha> linhas = Ler(conexao,
                                    QString::fromUtf8("select ID_SUBCONJHis, ID_SUBCONJ, Operação, EQUIPAMENTO from SubconjHis "
                                                      "where ID_ITOSINTERNA = :Item and Operação in (:Montagem, :Retirada) order by ID_SUBCONJHis desc"),
                                    {{"Item", itemDaOS}, {"Montagem", OperacaoDeMontagem}, {"Retirada", OperacaoDeRetirada}});
    // the mounting first, so that a subassembly removed and mounted again by one service ends where it was
    QList<Linha> ordem;
    // Two passes put mountings ahead of removals whatever their keys. With row 10 a removal and
    // row 11 a mounting of the same subassembly, undoing 11 clears its equipment and undoing 10
    // then finds it free and puts it back. In the opposite order the removal's update would find
    // it still mounted and throw.
    for (const Linha &l : linhas)
        if (Texto(l, "Operação").compare(OperacaoDeMontagem, Qt::CaseInsensitive) == 0)
            ordem << l;
    for (const Linha &l : linhas)
        if (Texto(l, "Operação").compare(OperacaoDeMontagem, Qt::CaseInsensitive) != 0)
            ordem << l;
    for (const Linha &l : ordem) {
        const int id = Campo(l, "ID_SUBCONJ").toInt();
        if (Texto(l, "Operação").compare(OperacaoDeMontagem, Qt::CaseInsensitive) == 0) {
            // A mounting row normally names its own equipment; the order's is used only when that
            // is blank.
            const QString onde = Texto(l, "EQUIPAMENTO").isEmpty() ? equipamento : Texto(l, "EQUIPAMENTO");
            if (Executar(conexao, QStringLiteral("update SUBCONJSM set EQUIPAMENTO = null where ID_SUBCONJ = :Id and EQUIPAMENTO = :Equipamento"),
                         {{"Id", id}, {"Equipamento", onde}})
                != 1)
                throw EErro(QString::fromUtf8("O subconjunto %1 não está mais colocado no equipamento %2.").arg(CodigoDoSubconjunto(conexao, id), onde));
        } else if (Executar(conexao,
                            QStringLiteral("update SUBCONJSM set EQUIPAMENTO = :Equipamento where ID_SUBCONJ = :Id and (EQUIPAMENTO is null or EQUIPAMENTO = '')"),
                            {{"Id", id}, {"Equipamento", equipamento}})
                   != 1)
            throw EErro(QString::fromUtf8("O subconjunto %1 já foi colocado em outro equipamento.").arg(CodigoDoSubconjunto(conexao, id)));
        // Removed once its movement is reversed, so a repeated call does not find it and reverse
        // it again.
        Executar(conexao, QStringLiteral("delete from SubconjHis where ID_SUBCONJHis = :Linha"), {{"Linha", Campo(l, "ID_SUBCONJHIS")}});
    }
    return int(ordem.size());
}

bool ExisteOutroSubconjunto(db::Connection &conexao, const QString &codigo, const QVariant &id)
{
    // A null id becomes 0 because in SQL a comparison with null is never true: the count would be
    // 0 and a new record's duplicate code would pass. The code is trimmed before the comparison.
    return Valor(conexao, QStringLiteral("select count(*) from SUBCONJSM where CODIGO = :Codigo and ID_SUBCONJ <> :Id"),
                 {{"Codigo", codigo.trimmed()}, {"Id", id.isNull() || !id.isValid() ? QVariant(0) : id}})
               .toInt()
           > 0;
}

bool TemHistorico(db::Connection &conexao, int subconjunto)
{
    // Counts rows of any operation, so a manual inclusion counts as history too.
    return Valor(conexao, QStringLiteral("select count(*) from SubconjHis where ID_SUBCONJ = :Id"), {{"Id", subconjunto}}).toInt() > 0;
}
