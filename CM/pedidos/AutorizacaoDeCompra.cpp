/*
 * Lists quotation maps with their purchase authorisation state and lets an operator authorise or
 * withdraw it, by item, by map or by several maps. The cm functions hold the operator's limits,
 * the list's statement and the write of one item with its payables; the window builds on them.
 * Each change of state ends in the item field's validation, which checks it against the state
 * snapshot in naAbertura_ and writes it at once in its own transaction. The flags emLote_ and
 * lote_ say whether a whole map or several maps are being changed. Instalments edited in the
 * window must match the quote's total before the operator leaves the quote or closes the window.
 */
#include "CM/pedidos/AutorizacaoDeCompra.h"

#include "CM/mapas/EMailDoMapa.h"
#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Sf/consultas/AutorizacaoPgto.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace cm {

// Two zero limits mean no ceiling, as an emergency authoriser has none. With Compra 0 and
// Pagamento 500 the operator is bound by 500.
bool LimitesDeAutorizacao::AlcancaTodos() const
{
    return Emergencial || (Compra == 0 && Pagamento == 0);
}

// The wider of the two limits counts: Compra 1000 and Pagamento 3000 give 3000. The -1 comes back
// when neither is positive, so ask AlcancaTodos first, as the callers here do, before comparing a
// total with it.
double LimitesDeAutorizacao::ValorMaximo() const
{
    const double maior = std::max(Compra, Pagamento);
    return maior > 0 ? maior : -1;
}

// Without ModuloDados the default limits come back. An operator with no row in OPERADOR keeps the
// defaults for purchase and rights, but still gets the payment limit read from its own function.
LimitesDeAutorizacao LerLimitesDeAutorizacao()
{
    LimitesDeAutorizacao l;
    if (!ModuloDados)
        return l;
    db::Dataset q(QStringLiteral("qryLimitesDoOperador"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select LIMCOMPRA, Emergencial, Autorizador from OPERADOR where NOME = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    q.open();
    if (!q.isEmpty()) {
        l.Compra = q.fieldByName(QStringLiteral("LIMCOMPRA")).asFloat();
        l.Emergencial = q.fieldByName(QStringLiteral("Emergencial")).asString() == u"S";
        l.Autorizador = q.fieldByName(QStringLiteral("Autorizador")).asString().trimmed().toUpper() == u"S";
    }
    l.Pagamento = ObterLimitePagamentoOperador();
    return l;
}

// Reads the whole set of limits again for one value, so a caller that needs more than one should
// keep the result of LerLimitesDeAutorizacao.
double LimiteCompraOperador()
{
    return LerLimitesDeAutorizacao().Compra;
}

bool AutorizadorEmergencialOperador()
{
    return LerLimitesDeAutorizacao().Emergencial;
}

// The inner query gives one row per map and the outer one filters by the names it shows. Estado 0
// keeps authorised maps, 1 the others, and further values add no condition. With
// porFormaDePagamento a map gives one row for each payment form, with that form's share of the
// value, and only concluded maps remain.
QString SqlDaAutorizacaoDeCompra(const FiltroDaAutorizacao &f, bool porFormaDePagamento)
{
    const QString forma = porFormaDePagamento ? QStringLiteral(", op.DESCOPE") : QString();
    // Leaving released items out before the grouping makes a map count by its remaining items; a
    // map whose items are all 'L' has no group left and drops out through the join.
    const QString linha13 = f.Estado == 1 && f.Emergenciais ? QStringLiteral("where SITAUT <> 'L'") : QString();
    const QString linha22 = f.NaoLiberados ? QString() : QStringLiteral("and Liberado = 'S'");
    // With Emergenciais on, a map already authorised in an emergency is still listed among those
    // not authorised, as long as it has an item that is not 'L'.
    const QString linha23 = f.Estado == 0                     ? QStringLiteral("and Autorizado = 'Sim'")
                            : f.Estado == 1 && f.Emergenciais ? QString::fromUtf8("and (Autorizado = 'Não' or Tipo = 'Emergencial')")
                            : f.Estado == 1                   ? QString::fromUtf8("and Autorizado = 'Não'")
                                                              : QString();
    // The text holds :VALOR only in this case, so whoever binds the parameters must look for it
    // first.
    const QString linha24 = f.ComValor ? QStringLiteral("and [Valor total] <= :VALOR") : QString();
    // The requester is taken from the map's first item, by lowest NUMMAPIT, that leads to a
    // requisition. The listing by payment form does without this column.
    const QString requisitante = porFormaDePagamento
        ? QString()
        : QString::fromUtf8(",\n  (select c.NOMECAD from CADASTRO c where c.NUMCAD = (select top 1 r.Requisitante from MapcotIt ri\n"
                            "     join [RequisiçãoIt] rq on rq.[Id_RequisiçãoIt] = ri.[RequisiçãoIt]\n"
                            "     join [Requisição] r on r.[Número] = rq.[Número]\n"
                            "     where ri.NUMMAP = m.NUMMAP order by ri.NUMMAPIT)) as requisitante");
    // Both min() calls rely on alphabetical order: 'Não' sorts before 'Sim', so items in N, P and
    // L give 'Não', and one emergency item makes the map 'Emergencial'. The join on winning quotes
    // leaves out maps that have none. DATAFIN is exclusive, so it must be the day after the last
    // one wanted.
    return QString::fromUtf8(
               "select * from (\n"
               "select m.NUMMAP as Mapa, m.DATINIMAP as Data, m.DATFECMAP as [Previsão], m.LOCAL as Local, l.DESCLOC as [Descrição do local],\n"
               "  m.OBSERVACAO as [Observação], m.TAXA as Taxa, a.Autorizado, a.Tipo, v.[Valor total], m.Autorizador,\n"
               "  o.NOME as [Nome do autorizador], m.Pronto as Liberado, m.Concluido%1%2\n"
               "from MAPCOT m\n"
               "join (select NUMMAP, min(case when SITAUT = 'N' then 'Não' else 'Sim' end) as Autorizado,\n"
               "        min(case when AutorizadorEmergencial is not null then 'Emergencial' else 'Normal' end) as Tipo\n"
               "      from MapcotIt %3 group by NUMMAP) a on a.NUMMAP = m.NUMMAP\n"
               "join (select i.NUMMAP%4, sum(coalesce(s.PAGAR, 0)) as [Valor total] from MapcotIt i\n"
               "      join MapcotSI s on s.NUMMAPIT = i.NUMMAPIT and s.VENCEDOR = 'S'%5\n"
               "      group by i.NUMMAP%6) v on v.NUMMAP = m.NUMMAP\n"
               "left join LOCAL l on l.LOCAL = m.LOCAL\n"
               "left join OPERADOR o on o.NUMERO = m.Autorizador\n"
               ") t\n"
               "where Data >= :DATAINI and Data < :DATAFIN and %7\n")
               .arg(porFormaDePagamento ? QStringLiteral(", v.[Forma de pagamento]") : QString(), requisitante, linha13,
                    porFormaDePagamento ? QStringLiteral(", op.DESCOPE as [Forma de pagamento]") : QString(),
                    porFormaDePagamento ? QStringLiteral("\n      left join OPERACAO op on op.OPERACAO = s.OPERACAO") : QString(), forma,
                    porFormaDePagamento ? QStringLiteral("Concluido = 'S'") : QStringLiteral("(Concluido = 'S' or Autorizado = 'Sim')"))
           + linha22 + u'\n' + linha23 + u'\n' + linha24 + u'\n';
}

namespace {

// Every row of a read, each as its columns' values.
std::vector<QVariantList> Ler(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // A parameter the statement doesn't mention is passed over without an error, so a misspelt key
    // shows up only as an unbound parameter.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (db::Param *p = d.findParam(it.key()))
            p->setValue(it.value());
    d.open();
    std::vector<QVariantList> linhas;
    for (; !d.eof(); d.next()) {
        QVariantList l;
        // Values keep the order of the select list; callers pick them by position, so changing a
        // select means changing its value(n) too.
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
        linhas.push_back(l);
    }
    return linhas;
}

// Returns the number of rows touched, which AutorizarItemDoMapa uses to learn whether the item
// still exists.
int Executar(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (db::Param *p = d.findParam(it.key()))
            p->setValue(it.value());
    d.execSQL();
    return d.rowsAffected();
}

}

// A sum over no rows still gives one row holding null, and that null turns into 0, so a map
// without winners is worth 0.
double ValorDosVencedoresDoMapa(db::Connection &c, int mapa)
{
    const auto r = Ler(c,
                       QStringLiteral("select sum(coalesce(s.PAGAR, 0)) from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
                                      "where i.NUMMAP = :MAPA and s.VENCEDOR = 'S'"),
                       {{QStringLiteral("MAPA"), mapa}});
    return r.empty() ? 0 : r.front().value(0).toDouble();
}

// Finds the payables that hang on this item through the order line, matched by order, reference
// and complement, a null complement counting as ''. A payable that also covers another map item
// not yet 'L' is left out: if payable 10 covers items 1 and 2 and item 2 is 'P', item 1 doesn't
// return it; once item 2 is 'L', it does.
std::vector<int> PagaveisDoItemDoMapa(db::Connection &c, qint64 item)
{
    const auto r = Ler(
        c,
        QStringLiteral("select distinct d.NUMINT from DOCPAG d\n"
                       "join DOCPAGIT di on di.NUMINT = d.NUMINT\n"
                       "join PEDIDOIT p on p.NUMPED = di.PEDIDO and p.NUMREF = di.NUMREF and coalesce(p.COMPLEMENT, '') = coalesce(di.COMPLEMENT, '')\n"
                       "where p.NUMMAPIT = :ITEM\n"
                       "  and not exists (select 1 from DOCPAGIT d2\n"
                       "    join PEDIDOIT p2 on p2.NUMPED = d2.PEDIDO and p2.NUMREF = d2.NUMREF\n"
                       "      and coalesce(p2.COMPLEMENT, '') = coalesce(d2.COMPLEMENT, '')\n"
                       "    join MapcotIt m2 on m2.NUMMAPIT = p2.NUMMAPIT\n"
                       "    where d2.NUMINT = d.NUMINT and m2.NUMMAPIT <> :ITEM and coalesce(m2.SITAUT, '') <> 'L')\n"
                       "order by d.NUMINT"),
        {{QStringLiteral("ITEM"), item}});
    std::vector<int> numeros;
    for (const auto &linha : r)
        numeros.push_back(linha.value(0).toInt());
    return numeros;
}

// Checks and writes one item and its payables as a unit. lidaNaPesquisa is the state the operator
// saw, and a different one in the database refuses the change. Each refusal is thrown before the
// commit, so the caller must treat an exception as nothing authorised.
void AutorizarItemDoMapa(db::Connection &c, qint64 item, const QString &situacao, const QString &lidaNaPesquisa,
                         const LimitesDeAutorizacao &limites, const QString &justificativa)
{
    const QString s = situacao.trimmed().toUpper();
    // N is not authorised, P is authorised with payment pending and L is authorised with payment
    // released. The text is trimmed and uppercased first, so ' p' passes as P.
    if (s != u"N" && s != u"P" && s != u"L")
        throw EErro(QString::fromUtf8("Situação de autorização de compra inválida: '%1'").arg(situacao));
    db::TransactionGuard t(c);
    // the item's row first, so a second workstation changing it waits for this one
    const QVariantMap chave{{QStringLiteral("ITEM"), item}};
    // No row touched means the item is gone. Past this test the read below has a row, which is why
    // front() needs no check of its own.
    if (Executar(c, QStringLiteral("update MapcotIt set SITAUT = SITAUT where NUMMAPIT = :ITEM"), chave) == 0)
        throw EErro(QString::fromUtf8("Item %1 não encontrado para validação da autorização de compra").arg(item));
    const auto atual = Ler(c, QStringLiteral("select SITAUT, NUMMAP from MapcotIt where NUMMAPIT = :ITEM"), chave);
    const QString agora = atual.front().value(0).toString();
    // The comparison comes after the row was taken, so no other change can slip in between it and
    // the write. Padding blanks are ignored on both sides.
    if (agora.trimmed() != lidaNaPesquisa.trimmed())
        throw EErro(QString::fromUtf8("Campo Autorizado foi alterado por outro usuário de '%1' para '%2'. Refaça a pesquisa e tente "
                                      "autorizar(ou desautorizar) este item novamente")
                        .arg(lidaNaPesquisa, agora));
    // the map's value is read again here: bids may have changed since the list was read
    if (!limites.AlcancaTodos() && s != u"N") {
        // The whole map's winners are measured against the limit, not the item's own value.
        // Withdrawing with N skips this test, so it is allowed at any value.
        const int mapa = atual.front().value(1).toInt();
        const double total = ValorDosVencedoresDoMapa(c, mapa);
        // The small margin absorbs floating point noise: with a limit of 1000, a sum of
        // 1000.0000001 passes and 1000.01 is refused.
        if (total > limites.ValorMaximo() + 0.0000004)
            throw EErro(QString::fromUtf8("O valor dos vencedores do mapa %1 (%2) está acima do seu limite de autorização")
                            .arg(mapa)
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2)));
    }
    // Only the procedure receives the justification; the plain update in the other branch writes
    // the state alone.
    if (limites.PorProcedimento()) {
        db::Dataset p(QStringLiteral("stpAutorizarMapaCotacao"));
        p.setConnection(&c);
        p.setProcedureName(QStringLiteral("AutorizarMapaCotacao"));
        p.params().add(db::Param(QStringLiteral("NUMMAPIT"), db::FieldType::Integer));
        p.params().add(db::Param(QStringLiteral("SITAUT"), db::FieldType::String));
        p.params().add(db::Param(QStringLiteral("Justificativa"), db::FieldType::String));
        p.paramByName(QStringLiteral("NUMMAPIT")).setValue(item);
        p.paramByName(QStringLiteral("SITAUT")).setValue(s);
        p.paramByName(QStringLiteral("Justificativa")).setValue(justificativa);
        p.execProc();
    } else {
        Executar(c, QStringLiteral("update MapcotIt set SITAUT = :SITAUT where NUMMAPIT = :ITEM"),
                  {{QStringLiteral("ITEM"), item}, {QStringLiteral("SITAUT"), s}});
    }
    // Only L releases the payables. Both P and N put them back to 'N', so going from L to P
    // withdraws the payment while the purchase stays authorised.
    const QString pagamento = s == u"L" ? QStringLiteral("S") : QStringLiteral("N");
    for (const int numint : PagaveisDoItemDoMapa(c, item)) {
        // An operator with a payment limit goes through AutorizarPgto, which is handed this
        // connection so that it works inside the open transaction; for the rest the column is set
        // directly.
        if (limites.Pagamento > 0)
            AutorizarPgto(numint, pagamento, &c);
        else
            Executar(c, QStringLiteral("update DOCPAG set SITAUTQUI = :P where NUMINT = :NUMINT"),
                      {{QStringLiteral("P"), pagamento}, {QStringLiteral("NUMINT"), numint}});
    }
    t.commit();
}

}

// Throws before building any control when the installation doesn't use purchase authorisation or
// the operator lacks the right, so a constructed window implies both.
TMontarAutorizacaoCompra::TMontarAutorizacaoCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRevisaoDeMapas(dono, QStringLiteral("MontarAutorizacaoCompra"), QString::fromUtf8("Autorização de compra"), QStringLiteral("Autorizados"),
                      std::move(solicitante))
{
    if (!cm::UsarAutorizacaoCompra())
        throw EErro(QString::fromUtf8(
            "O Tessela não está configurado para usar autorização para compra. Acesse 'Banco de Dados/Opções' na guia 'Financeiro' e "
            "marque a opção 'Exigir autorização para pagamentos' para permitir autorização na compra"));
    // Read once and kept while the window lives; a limit changed in OPERADOR meanwhile takes
    // effect here only when the window is opened again.
    limites_ = cm::LerLimitesDeAutorizacao();
    // only those who may authorise maps, or authorise in emergencies, open the window
    if (!limites_.Autorizador && !limites_.Emergencial)
        throw EErro(QString::fromUtf8("Você não tem permissão para autorizar mapas de cotação.")
                    + u'\n' + OndeSeConcedeODireito(QStringLiteral("Autorizador")));

    // nullopt means the operator gave up, which is different from accepting the dialog with an
    // empty text; PedirJustificativaEmergencial turns only the first into an abort.
    PedirJustificativa = [this]() -> std::optional<QString> {
        TJustificativaAutorizacaoEmergencial dialogo(this);
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialogo.edtJustificativa->text();
    };

    // May be left empty: the places that send the notice test it before calling.
    AvisarComprador = [](int mapa) { EnviarEMailCompradorDoMapa(mapa); };

    cbxEmergenciais = new QCheckBox(QString::fromUtf8("Considerar mapas emergenciais\ncomo não autorizados"), this);
    cbxEmergenciais->setObjectName(QStringLiteral("cbxEmergenciais"));
    cbxNaoLiberados = new QCheckBox(QString::fromUtf8("Considerar mapas sem liberação técnica "), this);
    cbxNaoLiberados->setObjectName(QStringLiteral("cbxNaoLiberados"));
    // The base window's top row is found by its place in the layout, and the boxes go in at
    // positions 2 and 3, so rearranging that row in the base moves them.
    if (auto *topo = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout())) {
        topo->insertWidget(2, cbxEmergenciais);
        topo->insertWidget(3, cbxNaoLiberados);
    }
    // The statement reads the emergency option only when listing maps not authorised, so the box
    // is open to change only there. It keeps its tick while disabled.
    const auto ajustarEmergenciais = [this] { cbxEmergenciais->setEnabled(rdgNao->isChecked()); };
    for (QRadioButton *r : {rdgSim, rdgNao, rdgTodos})
        connect(r, &QRadioButton::toggled, this, ajustarEmergenciais);

    // the items' states are changed in the window and written by the handler, never applied
    QString sqlItens = cm::SqlDosItensDaRevisao();
    // The 7 is the length of "select ", so the column goes right after the first select of the
    // base statement. That text must keep the alias i for MapcotIt in its outer query.
    sqlItens.insert(sqlItens.indexOf(QStringLiteral("select ")) + 7, QStringLiteral("i.SITAUT as Autorizado, "));
    itens_->setSql(sqlItens);
    itens_->setLockType(db::LockType::BatchOptimistic);
    // The field handlers are set after each opening. Validation calls AutorizarItem, so the
    // database is written before the row takes the new state, and an exception there refuses the
    // value. The other columns are closed to editing.
    itens_->afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Autorizado"))) {
            for (int i = 0; i < d.fieldCount(); ++i)
                d.field(i).setReadOnly(&d.field(i) != f);
            f->onValidate.set([this](db::Field &campo) { AutorizarItem(campo.asString()); });
            // written (the snapshot took the item's new state): the buyer hears of an authorised item
            f->onChange.set([this](db::Field &campo) {
                // While a whole map is being changed the notice waits for AutorizarMapa, which
                // sends one for all the items. Without a write, such as when the same state is
                // chosen again, there is nothing to tell.
                if (emLote_ || !escreveuItem_)
                    return;
                escreveuItem_ = false;
                const QString s = campo.asString().trimmed().toUpper();
                if ((s == u"P" || s == u"L") && !PersonalizacaoCliente(12) && AvisarComprador)
                    AvisarComprador(mapas_->fieldByName(QStringLiteral("Mapa")).asInteger());
            });
        }
    });
    // the quotes' amounts and conditions, and their instalments, edited in the window
    propostas_->setLockType(db::LockType::BatchOptimistic);
    propostas_->afterOpen.chain([this](db::Dataset &d) {
        // These names must stay the same as the keys in AlterarProposta, which ignores a column it
        // doesn't know.
        static const QStringList editaveis{QStringLiteral("Frete"), QStringLiteral("Outros"), QStringLiteral("Desconto"), QString::fromUtf8("Operação")};
        for (int i = 0; i < d.fieldCount(); ++i) {
            db::Field &f = d.field(i);
            const bool editavel = editaveis.contains(f.fieldName());
            f.setReadOnly(!editavel);
            if (editavel)
                f.onValidate.set([this](db::Field &campo) {
                    // While AlterarProposta refreshes the row, relendo_ keeps a validation from
                    // starting another write.
                    if (!relendo_)
                        AlterarProposta(campo.fieldName(), campo.value());
                });
        }
    });
    parcelas_->setLockType(db::LockType::BatchOptimistic);
    parcelas_->afterOpen.chain([this](db::Dataset &d) {
        // Each opening starts a clean comparison: no pending change, and the total of the quote
        // now current, which VerificarParcelas holds the instalments against.
        parcelasAlteradas_ = false;
        totalDaProposta_ = propostas_->isActive() && !propostas_->isEmpty() ? propostas_->fieldByName(QStringLiteral("Valor total")).asFloat() : 0;
        for (const char *nome : {"Data", "Valor"})
            if (db::Field *f = d.findField(QString::fromLatin1(nome)))
                f->onChange.set([this](db::Field &) { parcelasAlteradas_ = true; });
    });
    // A new instalment takes the key of the current quote, since the operator types only its own
    // data.
    parcelas_->onNewRecord.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMMAPSI")).setValue(propostas_->fieldByName(QStringLiteral("NUMMAPSI")).value());
    });
    // Leaving a map, an item or a quote settles its instalments first, and the EAbort thrown there
    // stops the move. parcelas_ is not in the list, so the operator can go from one instalment to
    // another while the sum is still off, and the summing loop doesn't call the check again.
    for (db::Dataset *d : {mapas_.get(), itens_.get(), propostas_.get()})
        d->beforeScroll.chain([this](db::Dataset &) { VerificarParcelas(); });
    grdMapcotSI->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdMapcotSIVC->setEditTriggers(QAbstractItemView::AllEditTriggers);

    edtAutorizado = new TwwDBComboBox(this);
    edtAutorizado->setObjectName(QStringLiteral("edtAutorizado"));
    // Each entry is the text shown, a tab, and the code kept in the field. The released state must
    // stay last, because the customisation below removes the last entry.
    QStringList estados{QString::fromUtf8("Não\tN"), QStringLiteral("Sim, pgto pendente\tP"), QStringLiteral("Sim\tL")};
    if (PersonalizacaoCliente(21))
        estados.removeLast();
    edtAutorizado->DefinirItens(estados);
    edtAutorizado->DefinirDataSource(fonteItens_.get());
    edtAutorizado->DefinirDataField(QStringLiteral("Autorizado"));
    edtAutorizado->hide();
    QStringList colunasDosItens{QStringLiteral("Autorizado\t18\tAutorizado")};
    colunasDosItens += grdMapcotIt->selected();
    grdMapcotIt->setSelected(colunasDosItens);
    grdMapcotIt->setControlType({QStringLiteral("Autorizado;CustomEdit;edtAutorizado;F")});
    grdMapcotIt->setEditTriggers(QAbstractItemView::AllEditTriggers);

    pnlUltimaCompra->hide();
    grdMapcot->setSelected({QStringLiteral("Tipo\t11\tTipo\tT"), QStringLiteral("Liberado\t4\tLiberado\tT"), QStringLiteral("Mapa\t8\tMapa\tT"),
                            QStringLiteral("Data\t10\tAbertura\tT"), QString::fromUtf8("Previsão\t10\tPrevisão\tT"), QStringLiteral("Taxa\t6\tTaxa\tT"),
                            QStringLiteral("Valor total\t12\tValor total\tT"), QStringLiteral("Autorizado\t6\tAutorizado\tT"),
                            QString::fromUtf8("Observação\t30\tObservação\tT"), QStringLiteral("Local\t5\tLocal\tT"),
                            QString::fromUtf8("Descrição do local\t25\tNome do local\tT"), QStringLiteral("Nome do autorizador\t25\tNome do autorizador\tT"),
                            QStringLiteral("requisitante\t25\tRequisitante\tT")});
    grdMapcot->setMultiSelect(true);
    // Cells are painted for rows other than the current record, so the value is read from the
    // model at the painted row, not from the dataset. The current row and the remaining columns
    // get an invalid colour, meaning no special one.
    grdMapcot->CorDaCelula = [this](int linha, db::Field *campo, bool atual) -> QColor {
        if (atual || !campo)
            return {};
        ui::DatasetModel *modelo = grdMapcot->datasetModel();
        const auto valor = [&](const QString &nome) {
            // A column the grid's model doesn't have gives an empty text, which matches neither
            // coloured value.
            const int n = modelo->columnOf(nome);
            return n >= 0 ? modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole).toString() : QString();
        };
        if (campo->fieldName() == u"Tipo")
            return valor(QStringLiteral("Tipo")) == u"Emergencial" ? QColor(Qt::red) : QColor();
        if (campo->fieldName() == u"Liberado")
            return valor(QStringLiteral("Liberado")) == u"N" ? QColor(Qt::magenta) : QColor();
        return {};
    };

    const auto protegido = [this](const char *metodo, auto f) {
        return Protegido(this, QStringLiteral("TMontarAutorizacaoCompra::") + QString::fromLatin1(metodo), f);
    };
    ppmAutorizar = new QMenu(grdMapcotIt);
    ppmAutorizar->setObjectName(QStringLiteral("ppmAutorizar"));
    ppiDesautorizar = ppmAutorizar->addAction(QStringLiteral("Desautorizar todo o mapa"));
    ppiPendente = ppmAutorizar->addAction(QStringLiteral("Autorizar com pagamento pendente"));
    ppiLiberado = ppmAutorizar->addAction(QStringLiteral("Autorizar com pagamento liberado"));
    ppiListaritensdomapa = ppmAutorizar->addAction(QStringLiteral("Listar itens do mapa"));
    ppiListaritensdomapa->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    grdMapcotIt->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdMapcotIt->addActions(ppmAutorizar->actions());
    ppmAutorizarMapas = new QMenu(grdMapcot);
    ppmAutorizarMapas->setObjectName(QStringLiteral("ppmAutorizarMapas"));
    ppiDesautorizarMapas = ppmAutorizarMapas->addAction(QStringLiteral("Desautorizar mapas selecionados"));
    ppiPendenteMapas = ppmAutorizarMapas->addAction(QStringLiteral("Autorizar com pagamento pendente"));
    ppiLiberadoMapas = ppmAutorizarMapas->addAction(QStringLiteral("Autorizar com pagamento liberado"));
    ppiListarmapas = ppmAutorizarMapas->addAction(QStringLiteral("Listar mapas"));
    ppiListarmapas->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    grdMapcot->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdMapcot->addActions(ppmAutorizarMapas->actions());
    // Changing the items as a batch skips the reread after each one, so the snapshot is renewed
    // once here, when the map is done.
    const auto mapa = [this](const QString &s) {
        return [this, s] {
            AutorizarMapa(s);
            AtualizarItensNaAbertura();
        };
    };
    connect(ppiDesautorizar, &QAction::triggered, this, protegido("ppiDesautorizarClick", mapa(QStringLiteral("N"))));
    connect(ppiPendente, &QAction::triggered, this, protegido("ppiPendenteClick", mapa(QStringLiteral("P"))));
    connect(ppiLiberado, &QAction::triggered, this, protegido("ppiLiberadoClick", mapa(QStringLiteral("L"))));
    connect(ppiListaritensdomapa, &QAction::triggered, this, protegido("ppiListaritensdomapaClick", [this] { ppiListaritensdomapaClick(); }));
    connect(ppiDesautorizarMapas, &QAction::triggered, this,
            protegido("ppiDesautorizarMapasClick", [this] { AutorizarMapasSelecionados(QStringLiteral("N")); }));
    connect(ppiPendenteMapas, &QAction::triggered, this,
            protegido("ppiPendenteMapasClick", [this] { AutorizarMapasSelecionados(QStringLiteral("P")); }));
    connect(ppiLiberadoMapas, &QAction::triggered, this,
            protegido("ppiLiberadoMapasClick", [this] { AutorizarMapasSelecionados(QStringLiteral("L")); }));
    connect(ppiListarmapas, &QAction::triggered, this, protegido("ppiListarmapasClick", [this] { ppiListarmapasClick(); }));

    // The saved choices come first and the default applies only where none were saved.
    // ajustarEmergenciais is then called directly, because a button that already had its state
    // sends no toggled signal.
    LerEstado();
    if (!estadoLido_)
        rdgNao->setChecked(true);
    ajustarEmergenciais();
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

cm::FiltroDaAutorizacao TMontarAutorizacaoCompra::Filtro() const
{
    cm::FiltroDaAutorizacao f;
    f.Estado = Estado();
    f.Emergenciais = cbxEmergenciais->isChecked();
    f.NaoLiberados = cbxNaoLiberados->isChecked();
    // An operator without a ceiling gets a statement without :VALOR; the others see only maps
    // within the larger of their limits.
    f.ComValor = !limites_.AlcancaTodos();
    return f;
}

// The statement is wrapped once more so that the filter and the order can use the names of the
// columns shown. The filter is appended as it comes, so it must bring its own WHERE. The base's
// statement, the first argument, is not used.
QString TMontarAutorizacaoCompra::SqlDaLista(const QString &, const QString &filtro, const QString &ordem) const
{
    const QString sql = QStringLiteral("select * from (\n") + cm::SqlDaAutorizacaoDeCompra(Filtro()) + QStringLiteral(") x\n") + filtro + u'\n' + ordem;
    RegistrarLog(QStringLiteral("TMontarAutorizacaoCompra::Pesquisar: ") + sql);
    return sql;
}

// Empty because the state is already a condition inside SqlDaAutorizacaoDeCompra.
QString TMontarAutorizacaoCompra::LinhaDoEstado(int) const
{
    return {};
}

// These must stay the same as the names SqlDaAutorizacaoDeCompra gives its columns; the map
// listing also builds its order from them.
QStringList TMontarAutorizacaoCompra::ColunasDaLista() const
{
    return {QStringLiteral("Mapa"), QStringLiteral("Data"), QString::fromUtf8("Previsão"), QStringLiteral("Local"),
            QString::fromUtf8("Descrição do local"), QString::fromUtf8("Observação"), QStringLiteral("Taxa"), QStringLiteral("Autorizado"),
            QStringLiteral("Tipo"), QStringLiteral("Valor total"), QStringLiteral("Autorizador"), QStringLiteral("Nome do autorizador"),
            QStringLiteral("Liberado"), QStringLiteral("Concluido"), QStringLiteral("requisitante")};
}

// The parameter exists only for an operator with a ceiling, so the -1 of ValorMaximo is never
// bound. Shared by the list and its printout.
void TMontarAutorizacaoCompra::DefinirParametros(db::Dataset &q) const
{
    if (db::Param *valor = q.findParam(QStringLiteral("VALOR")))
        valor->setValue(limites_.ValorMaximo());
}

void TMontarAutorizacaoCompra::AposPesquisar()
{
    AtualizarItensNaAbertura();
}

// Rebuilds the snapshot of item states for all listed maps, not just the current one, since a
// batch goes through several. AutorizarItem refuses items missing from it and passes its states on
// as what the operator last saw.
void TMontarAutorizacaoCompra::AtualizarItensNaAbertura()
{
    db::Dataset &d = *mapas_;
    QStringList numeros;
    if (d.isActive() && !d.isEmpty()) {
        // The walk moves the record, so the position is kept and restored, with the controls off
        // to keep the grids from following it.
        const int atual = d.recNo();
        d.disableControls();
        for (d.first(); !d.eof(); d.next())
            numeros << QString::number(d.fieldByName(QStringLiteral("Mapa")).asInteger());
        d.setRecNo(atual);
        d.enableControls();
    }
    // Cleared before the early return, so an empty list leaves no states of an earlier search; the
    // return also avoids an "in ()" with nothing inside.
    naAbertura_.clear();
    if (numeros.isEmpty())
        return;
    // the map numbers are the list's own integers
    const auto r = cm::Ler(ModuloDados->Empresa,
                           QStringLiteral("select NUMMAPIT, SITAUT from MapcotIt where NUMMAP in (%1)").arg(numeros.join(u',')), {});
    for (const auto &linha : r)
        naAbertura_.insert(linha.value(0).toLongLong(), linha.value(1).toString());
}

// Asks for a reason only when the map goes beyond the purchase limit: with a limit of 1000, a map
// of 800 clears the text and one of 1500 asks. Giving up throws EAbort, which the callers let pass
// before writing anything for that map.
void TMontarAutorizacaoCompra::PedirJustificativaEmergencial()
{
    const double total = mapas_->fieldByName(QStringLiteral("Valor total")).asFloat();
    if (total <= limites_.Compra) {
        justificativa_.clear();
        return;
    }
    const std::optional<QString> texto = PedirJustificativa();
    if (!texto)
        throw EAbort();
    justificativa_ = *texto;
}

// Runs inside the field's validation. It skips a state already in force, settles the
// justification, writes the item and then updates the snapshot, in that order, so a failure leaves
// the snapshot at the last state known.
void TMontarAutorizacaoCompra::AutorizarItem(const QString &situacao)
{
    const qint64 item = itens_->fieldByName(QStringLiteral("Item")).value().toLongLong();
    if (!naAbertura_.contains(item))
        throw EErro(QString::fromUtf8("Item %1 não encontrado para validação da autorização de compra").arg(item));
    const QString s = situacao.trimmed().toUpper();
    // the same state again (a combo commits on each key) writes nothing
    escreveuItem_ = false;
    if (s == naAbertura_.value(item).trimmed().toUpper())
        return;
    // A justification from an earlier change must not go along with this one. It survives only in
    // an emergency batch of P over several maps, where AutorizarMapasSelecionados asked for it
    // beforehand.
    if (!(s == u"P" && limites_.Emergencial && lote_))
        justificativa_.clear();
    if (s == u"P" && limites_.Emergencial && !lote_)
        PedirJustificativaEmergencial();
    cm::AutorizarItemDoMapa(ModuloDados->Empresa, item, s, naAbertura_.value(item), limites_,
                            limites_.PorProcedimento() ? justificativa_ : QString());
    // Without this the next change of the same item would be compared with the old state and
    // refused as another user's change.
    naAbertura_.insert(item, s);
    escreveuItem_ = true;
}

// Sets the field as if the operator had done it, so validation does the real writing. The post
// only closes the row in the window; on failure the cancel brings the old state back and the
// exception goes on to the caller.
void TMontarAutorizacaoCompra::AlterarAutorizacaoDoItem(const QString &situacao)
{
    db::Dataset &d = *itens_;
    if (!d.isActive() || d.isEmpty())
        return;
    d.edit();
    try {
        d.fieldByName(QStringLiteral("Autorizado")).setValue(situacao);
        d.post();
    } catch (...) {
        d.cancel();
        throw;
    }
    if (!emLote_)
        AtualizarItensNaAbertura();
}

// Goes through the items one by one, each in its own transaction, so when one fails the items
// before it stay changed. The exception ends the loop and no notice is sent.
void TMontarAutorizacaoCompra::AutorizarMapa(const QString &situacao)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *itens_;
    if (!d.isActive() || d.isEmpty())
        return;
    const int atual = d.recNo();
    // The earlier value is kept and put back on both ways out; left on, the flag would silence the
    // notice for later single changes.
    const bool emLote = emLote_;
    emLote_ = true;
    d.disableControls();
    try {
        for (d.first(); !d.eof(); d.next())
            AlterarAutorizacaoDoItem(situacao);
    } catch (...) {
        d.enableControls();
        emLote_ = emLote;
        throw;
    }
    d.setRecNo(atual);
    d.enableControls();
    emLote_ = emLote;
    // the buyer hears of the map once
    if ((situacao == u"P" || situacao == u"L") && !PersonalizacaoCliente(12) && AvisarComprador)
        AvisarComprador(mapas_->fieldByName(QStringLiteral("Mapa")).asInteger());
}

// Repeats AutorizarMapa for each selected map. The batch stops at the first failure, and maps
// already handled stay as written.
void TMontarAutorizacaoCompra::AutorizarMapasSelecionados(const QString &situacao)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *mapas_;
    if (!d.isActive() || d.isEmpty())
        return;
    const int atual = d.recNo();
    // Grid rows count from 0 and records from 1, so row 0 is record 1. With nothing selected the
    // current map is taken, hence atual - 1.
    QList<int> linhas = grdMapcot->selectedRows();
    if (linhas.isEmpty())
        linhas << atual - 1;
    const auto executar = [&] {
        for (const int linha : linhas) {
            // AutorizarMapa works on the items and the number of the current map, so the map has
            // to be made current first.
            d.setRecNo(linha + 1);
            AutorizarMapa(situacao);
        }
    };
    // Needed on each way out: lote_ left on would make a later emergency authorisation go through
    // without asking for a reason.
    const auto terminar = [&] {
        lote_ = false;
        d.setRecNo(atual);
        AtualizarItensNaAbertura();
    };
    try {
        // One justification serves the whole batch, so it is asked before the first map is
        // written; giving up at this point leaves the maps untouched.
        if (situacao == u"P") {
            lote_ = true;
            justificativa_.clear();
            if (limites_.Emergencial)
                PedirJustificativaEmergencial();
        }
        executar();
    } catch (const EAbort &) {
        // An abort is the operator's own choice and ends the batch without a message, while other
        // errors are passed on after the same clean-up.
        terminar();
        return;
    } catch (...) {
        terminar();
        throw;
    }
    terminar();
}

// Writes one edited amount or condition of the quote to the database at once, then brings the row
// and its instalments up to date with what was stored.
void TMontarAutorizacaoCompra::AlterarProposta(const QString &coluna, const QVariant &valor)
{
    static const QHash<QString, QString> colunas{{QStringLiteral("Frete"), QStringLiteral("FRETE")},
                                                 {QStringLiteral("Outros"), QStringLiteral("OUTROS")},
                                                 {QStringLiteral("Desconto"), QStringLiteral("DESCONTO")},
                                                 {QString::fromUtf8("Operação"), QStringLiteral("OPERACAO")}};
    if (!colunas.contains(coluna) || !propostas_->isActive() || propostas_->isEmpty())
        return;
    // The instalments are closed and reopened below, which would lose pending edits. They are
    // saved or dropped first, and an EAbort here refuses the new value.
    VerificarParcelas();
    const qint64 proposta = propostas_->fieldByName(QStringLiteral("NUMMAPSI")).value().toLongLong();
    cm::TMapaCotacao(ModuloDados->Empresa).AlterarProposta(proposta, {{colunas.value(coluna), valor}});
    // the row shows what was written: its value to pay, and the instalments read again
    const auto lido = cm::Ler(ModuloDados->Empresa, QStringLiteral("select PAGAR from MapcotSI where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    // The total is closed to the operator, so it is opened just for this assignment and closed
    // again. If the quote is no longer found it becomes null.
    db::Field &total = propostas_->fieldByName(QStringLiteral("Valor total"));
    TValorTemporario guarda(relendo_, true);
    total.setReadOnly(false);
    total.setValue(lido.empty() ? QVariant() : lido.front().value(0));
    total.setReadOnly(true);
    // The instalments are read again, which also resets parcelasAlteradas_ through their opening
    // handler; the total is then taken from the value just read.
    parcelas_->close();
    parcelas_->open();
    totalDaProposta_ = total.asFloat();
}

// Makes sure the instalments add up to the value to pay before the operator moves on. It returns
// normally when they are saved, dropped or unchanged, and throws EAbort when the operator wants to
// correct them.
void TMontarAutorizacaoCompra::VerificarParcelas()
{
    db::Dataset &d = *parcelas_;
    if (!d.isActive())
        return;
    // A row still being typed has to be closed before the sum. A new one without a positive value
    // is taken as started by accident and dropped.
    if (d.state() == db::DatasetState::Insert) {
        if (d.fieldByName(QStringLiteral("Valor")).asFloat() > 0.0000004)
            d.post();
        else
            d.cancel();
    } else if (d.state() == db::DatasetState::Edit) {
        d.post();
    }
    if (!parcelasAlteradas_)
        return;
    double soma = 0;
    try {
        for (d.first(); !d.eof(); d.next())
            soma += d.fieldByName(QStringLiteral("Valor")).asFloat();
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
    }
    // For a total of 100.00, two instalments of 50.00 are saved without a question, while three of
    // 33.33 add up to 99.99 and bring it up. The margin only covers floating point noise, so a
    // difference of one cent counts.
    if (std::abs(totalDaProposta_ - soma) < 0.0000004) {
        db::TransactionGuard t(ModuloDados->Empresa);
        d.applyUpdates();
        t.commit();
        parcelasAlteradas_ = false;
        return;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto resposta = ui::question(QString::fromUtf8("Confirmação"),
                                       QString::fromUtf8("Valor total dos vencimentos é de %1 e não confere com o valor a pagar que é de %2. Corrigir ?")
                                           .arg(br.toString(soma, 'f', 2), br.toString(totalDaProposta_, 'f', 2)),
                                       {{ui::ModalResult::Yes, QStringLiteral("&Sim")}, {ui::ModalResult::No, QString::fromUtf8("&Não")}},
                                       ui::ModalResult::Yes);
    // Yes keeps the edits pending and stops whatever called this, be it a move, a change to the
    // quote or the closing. No falls through and discards the edits of all instalments.
    if (resposta == ui::ModalResult::Yes)
        throw EAbort();
    d.cancelUpdates();
    parcelasAlteradas_ = false;
}

// Choosing to correct the instalments keeps the window open, and the base's own closing questions
// are then not asked.
void TMontarAutorizacaoCompra::FormCloseQuery(bool &podeFechar)
{
    try {
        VerificarParcelas();
    } catch (const EAbort &) {
        podeFechar = false;
        return;
    }
    TRevisaoDeMapas::FormCloseQuery(podeFechar);
}

// Runs a query of its own, with one row per map and payment form, instead of printing the grid. It
// takes the options, dates and filter as they stand now, so it can differ from the list on screen
// if they changed since the search.
void TMontarAutorizacaoCompra::ppiListarmapasClick()
{
    const QString filtro = memFiltro->toPlainText().trimmed();
    db::Dataset lista(QStringLiteral("qryMapcotListar"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    // The typed filter is translated using the fields of mapas_, and WHERE is added only when
    // there is a filter.
    lista.setSql(QStringLiteral("select * from (\n") + cm::SqlDaAutorizacaoDeCompra(Filtro(), true) + QStringLiteral(") x\n")
                 + (filtro.isEmpty() ? QString() : QStringLiteral("WHERE ") + MontarFiltroSQL(filtro, *mapas_)) + u'\n'
                 + cm::OrdemDaRevisao(Ordem, ColunasDaLista()));
    lista.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // The end is the start of the following day because the statement uses "<": choosing the 10th
    // binds the 11th at 00:00 and keeps all of the 10th.
    lista.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    DefinirParametros(lista);
    lista.open();
    ImprimirLista(QString::fromUtf8("Autorização de compra: Mapas"), lista);
}

// Prints the items dataset the window already holds, so the listing shows the states as they are
// in the grid.
void TMontarAutorizacaoCompra::ppiListaritensdomapaClick()
{
    if (itens_->isActive())
        ImprimirLista(QString::fromUtf8("Autorização de compra: Itens do mapa"), *itens_);
}

// If the constructor refuses the operator, its exception passes through here and no window is
// shown. The requester is moved into the window, so the caller no longer holds it.
void AbrirMontarAutorizacaoCompra(std::unique_ptr<TSolicitante> solicitante)
{
    auto *janela = new TMontarAutorizacaoCompra(ui::mainWindow(), std::move(solicitante));
    janela->grdMapcot->setFocus();
    MostrarForm(janela);
}
