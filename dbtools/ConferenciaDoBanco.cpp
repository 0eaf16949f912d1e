/*
 * Checks and repairs the company's database by a chosen set of steps and shows the progress in a
 * window. ConferirBancoDeDados refuses a run without the rights or with other stations connected,
 * then hands over to TConferencia, which counts the work and runs the steps in a fixed order.
 * Documents and map lines are repaired one by one, each in a transaction of its own, while the
 * other steps work on whole tables. Findings go to the result and, through the hooks, to the
 * window, which in turn supplies cancellation and the answer to the IRRF question.
 */
#include "dbtools/ConferenciaDoBanco.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "dbtools/ScriptSQL.h"
#include "dbtools/UsuariosAtivos.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace dbtools {

// named, for the unity build shares one unit with the module's other files
namespace conferencia {

constexpr double kTolerancia = 0.0000004;

// The locale is fixed, so the text does not depend on the machine's settings: 1234.5 gives "R$
// 1.234,50".
QString moeda(double v)
{
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Blanks alone count as empty, as null does. A numeric 0 does not, since its text is "0"; where
// zero must be refused, as for the customer or supplier, the caller tests the number itself.
bool vazio(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// Asks the database which columns a table has: the condition is false for every row, so no data
// comes back, yet the result still carries its fields. The names return in upper case, so callers
// must look for them in upper case. The table name enters the statement unquoted and has to be a
// plain identifier.
QStringList colunasDe(db::Connection &c, const QString &tabela)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
    q.open();
    QStringList r;
    for (const QString &n : q.fieldNames())
        r << n.toUpper();
    return r;
}

// A record found wanting is undone whole, with its own line in the list.
struct ERegistroDesfeito {
    // Carried along by the exception so that it is reported only after the rollback. The type does
    // not derive from std::exception, hence the handler of its own in conferirDocumento; a handler
    // for std::exception would let it through.
    TOcorrenciaDaConferencia ocorrencia;
};

// The table and column names of one kind of document, which let the same analysis serve payables,
// receivables and purchase orders. The values are given by position in the functions below, so a
// field inserted or moved here shifts the names in all of them.
struct TTabelasDoDocumento {
    QString doc, vc, ev, cc, it, fatura, parte, nome;
    // The distribution tables hold the document's NUMINT under the name NUMDOC, hence two key
    // names for the same number. These defaults serve payables and receivables; an order uses
    // NUMPED for both and PAGAR as its total.
    QString chave = QStringLiteral("NUMINT"), chaveDaDistribuicao = QStringLiteral("NUMDOC"), total = QStringLiteral("VALORLCTO");
    bool pedido = false;
};

const TTabelasDoDocumento &tabelasDe(bool receber)
{
    static const TTabelasDoDocumento pagar{QStringLiteral("DOCPAG"),   QStringLiteral("DOCPAGVC"), QStringLiteral("DOCPAGEV"),
                                           QStringLiteral("DOCPAGCC"), QStringLiteral("DOCPAGIT"), QStringLiteral("FATURAPG"),
                                           QStringLiteral("FORNECEDOR"), QStringLiteral("a pagar")};
    static const TTabelasDoDocumento rec{QStringLiteral("DOCREC"),   QStringLiteral("DOCRECVC"), QStringLiteral("DOCRECEV"),
                                         QStringLiteral("DOCRECCC"), QStringLiteral("DOCRECIT"), QStringLiteral("FATURARC"),
                                         QStringLiteral("CLIENTE"),  QStringLiteral("a receber")};
    return receber ? rec : pagar;
}

// An order has neither an invoice table nor an account name, so both stay empty here. Code that
// uses `fatura` or `nome` must first turn aside when `pedido` is set, as distribuir and the phase
// texts do.
const TTabelasDoDocumento &tabelasDoPedido()
{
    static const TTabelasDoDocumento pedido{QStringLiteral("PEDIDO"),   QStringLiteral("PEDIDOVC"), QStringLiteral("PEDIDOEV"),
                                            QStringLiteral("PEDIDOCC"), QStringLiteral("Pedidoit"), {},
                                            QStringLiteral("FORNECEDOR"), {}, QStringLiteral("NUMPED"), QStringLiteral("NUMPED"),
                                            QStringLiteral("PAGAR"), true};
    return pedido;
}

// One run of the check. It keeps references to the connections and the hooks, which must outlive
// it, and serves a single call of Executar: the list of findings and maximo_ are only added to,
// never cleared.
class TConferencia {
public:
    TConferencia(db::Connection &empresa, db::Connection &adm, const QString &quem, const TOpcoesDaConferencia &opcoes, bool advertencias,
                 const TGanchosDaConferencia &g)
        : empresa_(empresa), adm_(adm), quem_(quem), op_(opcoes), advertencias_(advertencias), g_(g)
    {
    }

    // Counts the work, settles the IRRF question, announces the maximum and only then starts the
    // steps. Nothing is written before the question is answered, so a cancel at that point leaves
    // the database as it was, and AntesDosPassos tells the caller so.
    TResultadoDaConferencia Executar()
    {
        contarRegistros();
        if (op_[ocIndicadorIRRF]) {
            // A reply of 2 ends the whole run, 6 keeps the step, and any other drops this step
            // alone while the rest goes on. Without a hook to ask, the step is kept.
            const int resposta = g_.perguntar ? g_.perguntar(perguntaDoIRRF()) : 6;
            if (resposta == 2) {
                r_.Fim = EFimDaConferencia::Interrompida;
                r_.AntesDosPassos = true;
                return r_;
            }
            // The step is counted here and not in contarRegistros, because until the reply it may
            // still be dropped; irrf moves the progress once.
            if (resposta == 6)
                maximo_ += 1;
            else
                op_[ocIndicadorIRRF] = false;
        }
        if (g_.maximo)
            g_.maximo(maximo_);
        r_.Registros = 0;
        struct TPasso {
            int opcao;
            std::function<void()> executar;
        };
        // This order is the order of execution, whatever the order on screen. The document
        // analyses come first because they may fill TIPMOV, by which documentosEstornados selects
        // its rows. They also come before preencherLocal, so a document without LOCAL is still
        // reported under ocVerificarLocal even if it is filled later. ocConverter1N,
        // ocVerificarLocal and ocTipoDeMovimento have no entry: they only tune the document
        // analysis and do nothing without it.
        const std::vector<TPasso> passos{
            {ocAnalisarPagar, [this] { analisarDocumentos(false); }},
            {ocAnalisarReceber, [this] { analisarDocumentos(true); }},
            {ocItensDeEntradas, [this] { itens(false); }},
            {ocItensDeSaidas, [this] { itens(true); }},
            {ocIndicadorIRRF, [this] { irrf(); }},
            {ocMapasDeCotacao, [this] { mapasDeCotacao(); }},
            {ocPedidosDeCompra, [this] {
                 // Orders go through the same analysis as the accounts, then through an adjustment
                 // of the whole table. One option covers both, so a cancel during the walk has to
                 // be tested here to keep the second part from starting.
                 analisar(tabelasDoPedido(), false);
                 if (!cancelado())
                     pedidos();
             }},
            {ocBensComProdutos, [this] { bens(); }},
            {ocDocumentosEstornados, [this] { documentosEstornados(); }},
            {ocDiarioCancelados, [this] { diarioCancelados(); }},
            {ocPreencherLocal, [this] { preencherLocal(); }},
            {ocCustoMedio, [this] { custoMedio(); }},
            {ocCategoriaBancaria, [this] { categoriaBancaria(); }},
            {ocLancamentosDoAtivo, [this] { ativo(); }},
        };
        for (const TPasso &p : passos) {
            if (!op_[size_t(p.opcao)])
                continue;
            // Tested between steps too, since a cancelled step merely returns early. What its
            // finished records wrote is already committed and stays.
            if (cancelado())
                break;
            p.executar();
        }
        // The hook is asked once more, so a request that arrived during the last step also marks
        // the run as interrupted.
        r_.Fim = cancelado() ? EFimDaConferencia::Interrompida : EFimDaConferencia::Concluida;
        return r_;
    }

private:
    db::Connection &empresa_, &adm_;
    QString quem_;
    // A copy, because Executar switches the IRRF option off in it when the operator declines that
    // step.
    TOpcoesDaConferencia op_;
    bool advertencias_;
    const TGanchosDaConferencia &g_;
    TResultadoDaConferencia r_;
    // The number of progress moves expected. It is complete only after the IRRF question, which is
    // why the maximum is announced after it.
    int maximo_ = 0;
    // Empty until ajustarTipo first needs the answer, then kept for the run, so the columns of
    // OPERACAO are asked for once and not once per document.
    std::optional<bool> operacaoComTipmov_;

    // Without a hook the run cannot be cancelled. The steps call this often, so the hook should
    // answer quickly.
    bool cancelado() const { return g_.cancelado && g_.cancelado(); }
    // A record's transaction begins with its first write: the reads before it need none, the
    // run having the company to itself, and most records change nothing.
    void escrever(const QString &sql, const db::Params &p)
    {
        // Further writes of the same record join the transaction already open. This method never
        // ends it: conferirDocumento and mapasDeCotacao commit or roll back after each record, and
        // a new caller must do the same, or its writes would fall into the next record's
        // transaction.
        if (!empresa_.inTransaction())
            empresa_.beginTransaction();
        empresa_.execute(sql, p);
    }
    void fase(const QString &t) const
    {
        if (g_.fase)
            g_.fase(t);
    }
    void avancar() const
    {
        if (g_.avancar)
            g_.avancar();
    }
    void ocorrencia(bool erro, const QString &tabela, const QString &descricao, const QString &comando = {})
    {
        // Warnings nobody asked for are dropped here, so they reach neither the result nor the
        // window, and callers may report them without testing the option. Errors pass whatever the
        // option says.
        if (!erro && !advertencias_)
            return;
        TOcorrenciaDaConferencia o{erro, tabela, descricao, comando};
        r_.Ocorrencias.push_back(o);
        if (g_.ocorrencia)
            g_.ocorrencia(o);
    }

    QVariant escalar(db::Connection &c, const QString &sql, db::Params p = {}) const
    {
        // Gives the first column of the first row. No row and a null value look alike to the
        // caller, which either tests isNull or takes the 0 that a conversion makes of it.
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(sql);
        for (db::Param &x : p)
            q.paramByName(x.name()).setValue(x.value());
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    // Adds up the expected progress moves: one per row for the steps that walk records and one for
    // each step on whole tables. Purchase orders appear in both lists, since analisar moves once
    // per order and pedidos once more: 200 orders count as 201.
    void contarRegistros()
    {
        QStringList contagens;
        if (op_[ocAnalisarPagar])
            contagens << QStringLiteral("select count(*) as Numreg from docpag");
        if (op_[ocAnalisarReceber])
            contagens << QStringLiteral("select count(*) as Numreg from docrec");
        if (op_[ocMapasDeCotacao])
            contagens << QStringLiteral("select count(*) as Numreg from mapcotsi");
        if (op_[ocPedidosDeCompra])
            contagens << QStringLiteral("select count(*) as Numreg from pedido");
        if (op_[ocCustoMedio])
            contagens << QStringLiteral("select count(*) as Numreg from(select distinct m.numref,local.filial from(select distinct numref from(select "
                                        "distinct numref from docpagit union all select distinct numref from docrecit) d) m,local) t");
        // each table its own count, also when two hold as many rows
        if (!contagens.isEmpty()) {
            db::Dataset q(QStringLiteral("qryContaRegistros"));
            q.setConnection(&empresa_);
            // A plain union would drop equal rows: with 500 payables and 500 receivables it would
            // return a single 500, while union all returns both and the maximum becomes 1000.
            q.setSql(contagens.join(QStringLiteral("\nunion all\n")));
            q.open();
            for (; !q.eof(); q.next())
                maximo_ += q.field(0).value().toInt();
        }
        for (const int o : {ocItensDeEntradas, ocItensDeSaidas, ocBensComProdutos, ocDocumentosEstornados, ocDiarioCancelados, ocPreencherLocal,
                            ocCategoriaBancaria, ocPedidosDeCompra, ocLancamentosDoAtivo})
            if (op_[size_t(o)])
                ++maximo_;
    }

    QString perguntaDoIRRF() const
    {
        // Without a row in parfn, or with a null minimum, the conversion gives 0 and the question
        // shows R$ 0,00.
        const double minimo = escalar(adm_, QStringLiteral("select IRRFMin from parfn")).toDouble();
        return QString::fromUtf8("Todas as notas com IRRF inferior a ") + moeda(minimo) +
               QString::fromUtf8(" terão indicador de recolhimento alterado para \"Não\". Você confirma ?");
    }

    // ---- the record analysis of payables and receivables

    struct TRegistro {
        // A document in memory: `lido` is the row as read, `alterado` what the checks decided to
        // change. Later checks read through valor and so build on earlier corrections, and gravar
        // writes `alterado` alone. Both are keyed by the column name in upper case.
        std::map<QString, QVariant> lido, alterado;
        QVariant valor(const QString &c) const
        {
            // What counts is that the column is in the map, not what it holds, so a correction to
            // null hides the value read. converterEstrutura1N depends on this: it sets VALOR to
            // null, and the total is then made of the instalments alone.
            const auto a = alterado.find(c);
            if (a != alterado.end())
                return a->second;
            const auto l = lido.find(c);
            return l == lido.end() ? QVariant() : l->second;
        }
        // Tells whether the table has the column, not whether it is filled, since `lido` receives
        // every field of the row. It guards the columns that exist only in some layouts.
        bool tem(const QString &c) const { return lido.count(c) > 0; }
    };

    std::pair<double, int> agregado(const QString &tabela, const QString &chave, qint64 numero) const
    {
        // An aggregate without grouping returns one row even for no records, so the fields are
        // read without testing for the end. The sum is then null and becomes 0; the count is what
        // tells "no rows" from rows that add up to zero.
        db::Dataset q;
        q.setConnection(&empresa_);
        q.setSql(QStringLiteral("select sum( VALOR ) as SomVal,count(*) as NReg from %1 where %2 = :N").arg(tabela, chave));
        q.paramByName(QStringLiteral("N")).setValue(numero);
        q.open();
        return {q.field(0).value().toDouble(), q.field(1).value().toInt()};
    }

    void analisarDocumentos(bool receber) { analisar(tabelasDe(receber), receber); }

    void analisar(const TTabelasDoDocumento &t, bool receber)
    {
        // All the numbers are read and the query is gone before the first repair, because repairs
        // update and delete rows of this same table. A number whose row was deleted meanwhile is
        // passed over by conferirDocumento.
        std::vector<qint64> numeros;
        {
            db::Dataset q(t.pedido ? QStringLiteral("Pedido") : receber ? QStringLiteral("Docrec") : QStringLiteral("Docpag"));
            q.setConnection(&empresa_);
            q.setSql(QStringLiteral("select %2 from %1 order by %2").arg(t.doc, t.chave));
            q.open();
            for (; !q.eof(); q.next())
                numeros.push_back(q.field(0).value().toLongLong());
        }
        for (const qint64 numero : numeros) {
            fase(t.pedido ? QString::fromUtf8("Analisando pedido número %1...").arg(numero)
                          : QString::fromUtf8("Analisando conta %1 número interno %2...").arg(t.nome).arg(numero));
            // Tested only between documents, so a cancel never leaves one half repaired.
            if (cancelado())
                break;
            conferirDocumento(t, receber, numero);
            ++r_.Registros;
            avancar();
        }
    }

    // Checks one document in this order: place and branch, older structures, required fields,
    // total, distributions. Instalments and distributions are written on the way and the
    // document's own row last, in a single update, all in one transaction. Either handler at the
    // end undoes the whole record and reports it, and the walk goes on with the next one.
    void conferirDocumento(const TTabelasDoDocumento &t, bool receber, qint64 numero)
    {
        const QString D = t.pedido ? QString::fromUtf8(" no pedido com número %1").arg(numero)
                                   : QString::fromUtf8(" na conta %1 com número interno %2").arg(t.nome).arg(numero);
        try {
            TRegistro reg;
            {
                db::Dataset q;
                q.setConnection(&empresa_);
                q.setSql(QStringLiteral("select * from %1 where %2 = :N").arg(t.doc, t.chave));
                q.paramByName(QStringLiteral("N")).setValue(numero);
                q.open();
                if (q.eof())
                    return; // gone since the walk began (a 1-n conversion took it): nothing to say
                // The names are raised to upper case whatever the database returns, as the lookups
                // that follow are written in upper case.
                for (int i = 0; i < q.fieldCount(); ++i)
                    reg.lido[q.field(i).fieldName().toUpper()] = q.field(i).value();
            }
            const QString S = reg.valor(QStringLiteral("SITPGTO")).toString().toUpper();
            const QString tab = t.doc;
            if (vazio(reg.valor(QStringLiteral("LOCAL"))) && op_[ocVerificarLocal])
                ocorrencia(true, tab, QString::fromUtf8("Local não está informado") + D);
            // The branch is deduced from the place when the document has one. If the place is not
            // found or has no branch either, the field stays empty and the next test reports it.
            if (!t.pedido && !vazio(reg.valor(QStringLiteral("LOCAL"))) && vazio(reg.valor(QStringLiteral("FILIAL")))) {
                db::Params p;
                p.add(db::Param(QStringLiteral("L"))).setValue(reg.valor(QStringLiteral("LOCAL")));
                const QVariant filial = escalar(empresa_, QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"), p);
                if (!filial.isNull()) {
                    reg.alterado[QStringLiteral("FILIAL")] = filial;
                    ocorrencia(false, tab, QString::fromUtf8("Filial foi preenchida com ") + filial.toString() + D);
                }
            }
            if (!t.pedido && vazio(reg.valor(QStringLiteral("FILIAL"))))
                ocorrencia(true, tab, QString::fromUtf8("Filial não está informada") + D);
            // Runs before the checks of value and total, because it moves the value out of the
            // document into its instalments. A difference in values throws from inside and skips
            // everything that follows for this document.
            if (!t.pedido && op_[ocConverter1N] && reg.tem(QStringLiteral("NUMLCT")) && reg.valor(QStringLiteral("NUMLCT")).toLongLong() > 0 && S == u"T") {
                converterEstrutura1N(t, receber, numero, reg, reg.valor(QStringLiteral("NUMLCT")).toLongLong());
                ocorrencia(false, tab, QString::fromUtf8("Estrutura 1-n convertida") + D);
            }
            if (reg.valor(QStringLiteral("DATAVENC")).isNull() && S != u"I")
                ocorrencia(true, tab, QString::fromUtf8("Data de vencimento não foi informada") + D);
            if (reg.valor(QStringLiteral("DATAEMI")).isNull())
                ocorrencia(true, tab, QString::fromUtf8("Data de emissão não foi informada") + D);
            if (vazio(reg.valor(QStringLiteral("OPERACAO"))))
                ocorrencia(true, tab, QString::fromUtf8("Operação não foi informada") + D);
            if (!t.pedido && op_[ocTipoDeMovimento] && reg.valor(QStringLiteral("TIPO")).isNull())
                ajustarTipo(receber, reg, tab, D);
            const QVariant parte = reg.valor(t.parte);
            if ((parte.isNull() || parte.toLongLong() <= 0) && S != u"I")
                ocorrencia(true, tab, (receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")) + QString::fromUtf8(" não foi informado") + D);
            // Moves an order to the columns of the present layout. The sequence matters, for the
            // second line replaces the VALOR that the first one reads: VALOR 1000 and PAGAR 950
            // become TOTITENS 1000 and VALOR 950. Once TOTITENS is filled the order is not moved
            // again.
            if (t.pedido && reg.tem(QStringLiteral("TOTITENS")) && reg.valor(QStringLiteral("TOTITENS")).isNull()) {
                reg.alterado[QStringLiteral("TOTITENS")] = reg.valor(QStringLiteral("VALOR"));
                reg.alterado[QStringLiteral("VALOR")] = reg.valor(QStringLiteral("PAGAR"));
            }
            const QString vctos = reg.valor(QStringLiteral("VCTOS")).toString();
            // Converted only while the document has no row in the instalment table, so a second
            // run does not add the instalments again. A text of fewer than two characters, or one
            // that begins with a blank, counts as no list.
            if (reg.tem(QStringLiteral("VCTOS")) && vctos.size() >= 2 && !vctos.at(0).isSpace() &&
                agregado(t.vc, t.chave, numero).second == 0) {
                converterVencimentos(t, numero, reg, vctos);
                ocorrencia(false, tab, QString::fromUtf8("Campo VCTOS convertido") + D);
            }
            // the total from the instalments
            const auto [somaParcelas, nParcelas] = agregado(t.vc, t.chave, numero);
            // VALOR on the document is its first instalment and the table holds the others, so the
            // total is the two together: VALOR 100 and two rows of 100 give 300. The sum is taken
            // after the conversions above, which change both sides.
            double E = reg.valor(QStringLiteral("VALOR")).toDouble();
            if (somaParcelas > kTolerancia)
                E += somaParcelas;
            // A total is corrected only when there is something to put in its place: with E at
            // zero the stored one stays.
            if (std::abs(E - reg.valor(t.total).toDouble()) > kTolerancia && E > kTolerancia) {
                reg.alterado[t.total] = E;
                ocorrencia(false, tab, QString::fromUtf8("Valor total do lançamento foi corrigido para ") + moeda(E) + D);
            }
            // Both calls come after the total is settled: rows already there are compared with E,
            // and new ones are made from the total in `reg`, which holds the corrected value.
            distribuir(t, receber, numero, reg, E, D, false);
            distribuir(t, receber, numero, reg, E, D, true);
            // The caller may step in here, with the details written and the document's row not
            // yet. A standard exception from the hook undoes the record like any other failure.
            if (g_.antesDeGravar)
                g_.antesDeGravar(tab, numero);
            gravar(tab, t.chave, numero, reg);
            // A record that needed no write has no transaction open, and nothing is committed for
            // it.
            if (empresa_.inTransaction())
                empresa_.commit();
        } catch (const ERegistroDesfeito &e) {
            if (empresa_.inTransaction())
                empresa_.rollback();
            ocorrencia(e.ocorrencia.Erro, e.ocorrencia.Tabela, e.ocorrencia.Descricao, e.ocorrencia.Comando);
        } catch (const std::exception &e) {
            if (empresa_.inTransaction())
                empresa_.rollback();
            ocorrencia(true, t.doc, MensagemDaExcecao(e) + D, QStringLiteral("ConferirDocumento"));
        }
    }

    void gravar(const QString &tabela, const QString &chave, qint64 numero, const TRegistro &reg)
    {
        // Makes one update out of the corrected columns, with parameters P0, P1 and so on in the
        // map's alphabetical order: FILIAL and VALORLCTO give "set FILIAL = :P0, VALORLCTO = :P1".
        // A corrected value of null clears the column. The column names go into the text itself,
        // so they must be names the code sets.
        if (reg.alterado.empty())
            return;
        // only what changed is written
        QStringList sets;
        db::Params p;
        int i = 0;
        for (const auto &[coluna, valor] : reg.alterado) {
            const QString nome = QStringLiteral("P%1").arg(i++);
            sets << QStringLiteral("%1 = :%2").arg(coluna, nome);
            p.add(db::Param(nome)).setValue(valor);
        }
        p.add(db::Param(QStringLiteral("Chave"))).setValue(numero);
        escrever(QStringLiteral("update %1 set %2 where %3 = :Chave").arg(tabela, sets.join(QStringLiteral(", ")), chave), p);
    }

    // Derives TIPO from the first letter of the operation's TIPMOV. E belongs to payables; S, A,
    // T, D and R belong to receivables. A letter on the wrong side leaves TIPO without text and is
    // reported; any other letter, or none, gives "Comum". An operation that is not found leaves
    // TIPO as it was.
    void ajustarTipo(bool receber, TRegistro &reg, const QString &tab, const QString &D)
    {
        // the movement letter of the older layout's operations; without it the type stays unknown
        if (!operacaoComTipmov_)
            operacaoComTipmov_ = colunasDe(empresa_, QStringLiteral("OPERACAO")).contains(u"TIPMOV");
        if (!*operacaoComTipmov_)
            return;
        db::Dataset q(QStringLiteral("qryOperacao"));
        q.setConnection(&empresa_);
        q.setSql(QStringLiteral("select tipmov from operacao where operacao=:OPERACAO"));
        q.paramByName(QStringLiteral("OPERACAO")).setValue(reg.valor(QStringLiteral("OPERACAO")));
        q.open();
        if (q.eof())
            return;
        const QString T = q.field(0).asString().left(1).toUpper();
        const auto incoerente = [&] {
            reg.alterado[QStringLiteral("TIPO")] = QString();
            ocorrencia(true, tab, QString::fromUtf8("Operação incoerente com movimento") + D);
        };
        static const std::map<QString, QString> saidas{{QStringLiteral("S"), QString::fromUtf8("Saída")},
                                                       {QStringLiteral("A"), QStringLiteral("Ajuste")},
                                                       {QStringLiteral("T"), QString::fromUtf8("Transferência")},
                                                       {QStringLiteral("D"), QString::fromUtf8("Devolução")},
                                                       {QStringLiteral("R"), QStringLiteral("Retorno")}};
        if (T == u"E") {
            if (receber)
                incoerente();
            else
                reg.alterado[QStringLiteral("TIPO")] = QStringLiteral("Entrada");
        } else if (saidas.count(T)) {
            if (receber) {
                reg.alterado[QStringLiteral("TIPO")] = saidas.at(T);
                // distribuir reads this letter from `reg` later in the same pass, so it already
                // decides there whether the invoice split applies, before the row is written.
                reg.alterado[QStringLiteral("TIPMOV")] = T;
            } else {
                incoerente();
            }
        } else {
            reg.alterado[QStringLiteral("TIPO")] = QStringLiteral("Comum");
        }
    }

    // One group of three lines from VCTOS, with the days already turned into a date and the
    // fraction into an amount.
    struct TParcela {
        QString situacao;
        QDate vencimento;
        double valor = 0;
    };

    // VCTOS holds three lines per instalment: situation, days after the base date, and fraction of
    // the total with a decimal comma. The lines P, 30, 0,5, P, 60, 0,5 on a total of 100 make two
    // instalments of 50, due 30 and 60 days after the base. The first goes into the document's own
    // VALOR, SITPGTO and DATAVENC, and the others become rows of the instalment table.
    void converterVencimentos(const TTabelasDoDocumento &t, qint64 numero, TRegistro &reg, const QString &vctos)
    {
        const double T = Arredondar(reg.valor(t.total).toDouble());
        // The days count from the issue date, except in an order whose BASEVENC is 2, where they
        // count from the delivery date.
        const QDate base = (t.pedido && reg.valor(QStringLiteral("BASEVENC")).toString().trimmed() == u"2" ? reg.valor(QStringLiteral("ENTREGA"))
                                                                                                        : reg.valor(QStringLiteral("DATAEMI")))
                               .toDate();
        // Trimming also takes off the carriage return that a text with Windows line ends leaves on
        // each line; the situation is compared as exact text below.
        QStringList linhas = vctos.split(u'\n');
        for (QString &l : linhas)
            l = l.trimmed();
        std::vector<TParcela> parcelas;
        double S0 = 0;
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        // Only whole groups are taken: one or two lines left over at the end make no instalment.
        for (int i = 0; i + 2 < linhas.size(); i += 3) {
            const double fator = brasil.toDouble(linhas[i + 2]);
            TParcela p{linhas[i], base.addDays(linhas[i + 1].toInt()), Arredondar(T * fator)};
            S0 += p.valor;
            parcelas.push_back(p);
        }
        // Without a whole group, the front and back of the list used below would not exist.
        if (parcelas.empty())
            return;
        // the last instalment takes what the rounding left
        if (std::abs(T - S0) > kTolerancia)
            parcelas.back().valor += T - S0;
        // Read now, because SITPGTO is replaced a few lines below and valor would then return the
        // new one. In a document whose SITPGTO is T, an instalment listed as P is stored as T;
        // other letters pass unchanged.
        const bool pago = reg.valor(QStringLiteral("SITPGTO")).toString() == u"T";
        const auto situacao = [pago](const QString &c) { return pago && c == u"P" ? QStringLiteral("T") : c; };
        // The total is stored rounded, as the instalments were worked out from it.
        // conferirDocumento then adds VALOR and the new rows and finds this same total. With three
        // amounts of 33.33 for a total of 100, the last one was raised to 33.34.
        reg.alterado[t.total] = T;
        reg.alterado[QStringLiteral("VALOR")] = parcelas.front().valor;
        reg.alterado[QStringLiteral("SITPGTO")] = situacao(parcelas.front().situacao);
        reg.alterado[QStringLiteral("DATAVENC")] = QDateTime(parcelas.front().vencimento, QTime(0, 0));
        // Starts at 1, for instalment 0 is the document itself; inserting it too would count it
        // twice in the total.
        for (size_t i = 1; i < parcelas.size(); ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(numero);
            p.add(db::Param(QStringLiteral("D"))).setValue(QDateTime(parcelas[i].vencimento, QTime(0, 0)));
            p.add(db::Param(QStringLiteral("V"))).setValue(parcelas[i].valor);
            // The instalments of an order are keyed by NUMPED and carry no situation.
            if (t.pedido) {
                escrever(QStringLiteral("insert into %1 (NUMPED, DATAVENC, VALOR) values (:N, :D, :V)").arg(t.vc), p);
                continue;
            }
            p.add(db::Param(QStringLiteral("S"))).setValue(situacao(parcelas[i].situacao));
            escrever(QStringLiteral("insert into %1 (NUMINT, DATAVENC, VALOR, SITPGTO) values (:N, :D, :V, :S)").arg(t.vc), p);
        }
    }

    // Turns the other rows with this NUMLCT into instalments of document `numero`. Each is copied
    // to the instalment table, the sum is compared with the document's VALOR, then their details
    // are moved over and the rows deleted. Example: a document of 300 with rows of 100 and 200
    // ends with two instalments, VALORLCTO 300 and VALOR null, and the total check finds 0 + 300.
    void converterEstrutura1N(const TTabelasDoDocumento &t, bool receber, qint64 numero, TRegistro &reg, qint64 numlct)
    {
        db::Dataset q(QStringLiteral("qryNumlct"));
        q.setConnection(&empresa_);
        q.setSql(QStringLiteral("select * from %1 where Numlct = :NUMLCT and Numint <> :NUMINT order by Datavenc").arg(t.doc));
        q.paramByName(QStringLiteral("NUMLCT")).setValue(numlct);
        q.paramByName(QStringLiteral("NUMINT")).setValue(numero);
        q.open();
        // Columns that may be copied under the same name in both tables. Those the document table
        // does not have are left out of the insert; the others must exist in the instalment table
        // too.
        const QStringList copiadas{QStringLiteral("DATAVENC"), QStringLiteral("VALOR"),    QStringLiteral("SITPGTO"), QStringLiteral("CODDOC"),
                                   QStringLiteral("NUMDOC"),   QStringLiteral("SERDOC"),   QStringLiteral("NUMLANBCO"), QStringLiteral("DATAPGTO"),
                                   QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO"), QStringLiteral("OUTROS"),  QStringLiteral("VALORPAGO")};
        const QStringList doDocumento = colunasDe(empresa_, t.doc);
        std::vector<qint64> outras;
        double S0 = 0;
        qint64 maiorSerie = 0;
        for (; !q.eof(); q.next()) {
            QStringList colunas{QStringLiteral("NUMINT")}, valores{QStringLiteral(":NUMINT")};
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMINT"))).setValue(numero);
            for (const QString &c : copiadas) {
                if (!doDocumento.contains(c))
                    continue;
                colunas << c;
                valores << u':' + c;
                p.add(db::Param(c)).setValue(q.fieldByName(c).value());
            }
            const bool temSerie = doDocumento.contains(u"SERDOC");
            // A series that is not a number converts to 0 and so never becomes the highest.
            if (temSerie)
                maiorSerie = std::max(maiorSerie, q.fieldByName(QStringLiteral("SERDOC")).value().toString().trimmed().toLongLong());
            const QString insercao = QStringLiteral("insert into %1 (%2) values (%3)").arg(t.vc, colunas.join(u','), valores.join(u','));
            try {
                escrever(insercao, p);
            } catch (const db::Error &) {
                // the older layout's series may be refused where the instalments keep theirs;
                // the highest series of the entry so far is tried once, a second refusal undoes the record
                if (!temSerie)
                    throw;
                p.byName(QStringLiteral("SERDOC")).setValue(QString::number(maiorSerie));
                escrever(insercao, p);
            }
            S0 += q.fieldByName(QStringLiteral("VALOR")).value().toDouble();
            outras.push_back(q.fieldByName(QStringLiteral("NUMINT")).value().toLongLong());
        }
        // Closed before the loop below deletes the rows it was reading.
        q.close();
        const double valor = reg.valor(QStringLiteral("VALOR")).toDouble();
        // The rows must add up to the document's value. The copies are already inserted at this
        // point, so a difference has to undo the record and not merely be reported, hence the
        // exception.
        if (std::abs(S0 - valor) > kTolerancia)
            throw ERegistroDesfeito{{true, t.doc,
                                     QString::fromUtf8("Valor do lançamento não confere na conta %1 com número interno %2").arg(receber ? u"a receber" : u"a pagar").arg(numero),
                                     {}}};
        // the rows' details go to the document before the rows go
        for (const qint64 outra : outras) {
            // Items and instalments refer to the document by NUMINT, categories and cost centres
            // by NUMDOC, but the number is the same in the four tables.
            db::Params p;
            p.add(db::Param(QStringLiteral("Novo"))).setValue(numero);
            p.add(db::Param(QStringLiteral("Velho"))).setValue(outra);
            escrever(QStringLiteral("update %1 set NUMINT = :Novo where NUMINT = :Velho").arg(t.it), p);
            escrever(QStringLiteral("update %1 set NUMDOC = :Novo where NUMDOC = :Velho").arg(t.ev), p);
            escrever(QStringLiteral("update %1 set NUMDOC = :Novo where NUMDOC = :Velho").arg(t.cc), p);
            escrever(QStringLiteral("update %1 set NUMINT = :Novo where NUMINT = :Velho").arg(t.vc), p);
            db::Params d;
            d.add(db::Param(QStringLiteral("N"))).setValue(outra);
            escrever(QStringLiteral("delete from %1 where NUMINT = :N").arg(t.doc), d);
        }
        reg.alterado[QStringLiteral("VALORLCTO")] = valor;
        // The value now lies in the instalments; left here as well, it would be counted twice in
        // the total. The nulls are typed, so the parameters bound by gravar still tell what kind
        // of column they clear.
        reg.alterado[QStringLiteral("VALOR")] = QVariant(QMetaType::fromType<double>());
        reg.alterado[QStringLiteral("DATAVENC")] = QVariant(QMetaType::fromType<QDateTime>());
        reg.alterado[QStringLiteral("SITPGTO")] = QVariant(QMetaType::fromType<QString>());
    }

    void incluirDistribuicao(const QString &tabela, const QString &coluna, qint64 numero, double valor, const QVariant &conta,
                             const QString &chave = QStringLiteral("NUMDOC"))
    {
        // Goes through escrever, so the row is undone with the rest of the record. The default key
        // NUMDOC fits payables and receivables alone; a call that an order can reach must pass
        // `chaveDaDistribuicao`.
        db::Params p;
        p.add(db::Param(QStringLiteral("N"))).setValue(numero);
        p.add(db::Param(QStringLiteral("C"))).setValue(conta);
        p.add(db::Param(QStringLiteral("V"))).setValue(valor);
        escrever(QStringLiteral("insert into %1 (%3, %2, VALOR) values (:N, :C, :V)").arg(tabela, coluna, chave), p);
    }

    // Categories (`centros` false) or cost centres of one document.
    void distribuir(const TTabelasDoDocumento &t, bool receber, qint64 numero, TRegistro &reg, double E, const QString &D, bool centros)
    {
        // Tries three sources in turn. Rows already there are only compared with the total and
        // never rewritten; else a single account on the document takes the whole; else the split
        // is copied in proportion from the documents of the same invoice. Each branch returns, so
        // at most one of them writes.
        const QString tabela = centros ? t.cc : t.ev;
        const QString coluna = centros ? QStringLiteral("CONTACC") : QStringLiteral("CONTAEV");
        const auto [soma, linhas] = agregado(tabela, t.chaveDaDistribuicao, numero);
        // Categories adding up to 290 in a document of 300 are reported and left as they are, for
        // nothing here tells which row is wrong.
        if (linhas > 0) {
            if (std::abs(soma - E) > kTolerancia)
                ocorrencia(true, t.doc,
                           (centros ? QString::fromUtf8("Valor da distribuição por centros de custo difere do valor")
                                    : QString::fromUtf8("Valor da distribuição por categorias difere do valor")) + D);
            return;
        }
        const double total = reg.valor(t.total).toDouble();
        if (reg.tem(coluna) && !vazio(reg.valor(coluna))) {
            incluirDistribuicao(tabela, coluna, numero, total, reg.valor(coluna).toString().trimmed(), t.chaveDaDistribuicao);
            ocorrencia(false, t.doc,
                       (centros ? QString::fromUtf8("Distribuição por centro de custos único feita")
                                : QString::fromUtf8("Distribuição por categoria única feita")) + D);
            return;
        }
        // An order has no invoice to take a split from, so it stops here, ahead of the query that
        // needs the invoice table's name.
        if (t.pedido) {
            if (advertencias_)
                ocorrencia(true, t.doc,
                           (centros ? QString::fromUtf8("Não foi feita distribuição por centros de custos")
                                    : QString::fromUtf8("Não foi feita distribuição por categorias")) + D);
            return;
        }
        // Payables are taken as E. Receivables with T, D, R or A get no split from the invoice and
        // no finding about it either.
        const QString M = receber ? reg.valor(QStringLiteral("TIPMOV")).toString().toUpper() : QStringLiteral("E");
        if (M == u"T" || M == u"D" || M == u"R" || M == u"A")
            return;
        // in proportion to the documents grouped into the same invoice
        db::Dataset q(centros ? QStringLiteral("qryBuscaOrigemFaturaCC") : QStringLiteral("qryBuscaOrigemFaturaEV"));
        q.setConnection(&empresa_);
        // Here c is this document, f its invoice, g the other documents of the same invoice and
        // party with SITPGTO T, and d their distribution rows. Each row counts by this document's
        // share of the invoice: with an invoice of 1000, a document of 250 and rows of 600 and
        // 400, the accounts get 150 and 100. Invoices of value zero are kept out, since the query
        // divides by that value.
        q.setSql(QStringLiteral("select d.%1 as conta, sum(d.VALOR * c.VALORLCTO / f.VALOR) as valor from %2 c, %2 g, %3 f, %4 d "
                                "where c.NUMINT = :NUMINT and g.%5 = c.%5 and g.SITPGTO = 'T' and g.FATURA = c.FATURA and f.FATURA = c.FATURA "
                                "and f.VALOR <> 0 and d.NUMDOC = g.NUMINT and g.NUMINT <> c.NUMINT group by d.%1 order by d.%1")
                     .arg(coluna, t.doc, t.fatura, tabela, t.parte));
        q.paramByName(QStringLiteral("NUMINT")).setValue(numero);
        q.open();
        struct TLinha {
            QVariant conta;
            double valor;
        };
        std::vector<TLinha> rateio;
        // S0 adds the exact shares, to be compared with the total; R starts at the total and loses
        // each rounded share, so it ends as what the rounding left over.
        double S0 = 0, R = total;
        for (; !q.eof(); q.next()) {
            const TLinha l{q.field(0).value(), q.field(1).value().toDouble()};
            // a row without an account is not split
            if (l.conta.isNull())
                continue;
            S0 += l.valor;
            R -= Arredondar(l.valor, true);
            rateio.push_back(l);
        }
        q.close();
        // The split is used only when the shares cover the whole document. A share dropped above
        // for having no account leaves S0 short, and then nothing is inserted.
        if (!rateio.empty() && std::abs(total - S0) < kTolerancia) {
            for (const TLinha &l : rateio) {
                double V = Arredondar(l.valor, true);
                // The first row takes the remainder, and R is cleared so that no other does. For a
                // total of 100 in three shares rounded to 33.33, R is 0.01 and the rows become
                // 33.34, 33.33 and 33.33.
                if (std::abs(R) > kTolerancia) {
                    V += R;
                    R = 0;
                }
                incluirDistribuicao(tabela, coluna, numero, V, l.conta);
            }
            ocorrencia(false, t.doc,
                       (centros ? QString::fromUtf8("Distribuição por centros de custos baseada na fatura feita")
                                : QString::fromUtf8("Distribuição por categoria baseada na fatura feita")) + D);
        } else if (advertencias_) {
            ocorrencia(true, t.doc,
                       (centros ? QString::fromUtf8("Não foi feita distribuição por centros de custos")
                                : QString::fromUtf8("Não foi feita distribuição por categorias")) + D);
        }
    }

    // ---- the steps on whole tables

    void script(const QString &nome, const QStringList &linhas, const QString &tabela)
    {
        // Runs the lines as one script under the given name. A standard exception becomes a
        // finding with that name as its command, so the steps after it still run; callers get no
        // sign of the failure.
        db::Dataset s(nome);
        s.setConnection(&empresa_);
        s.setCommandTimeout(0);
        s.setSql(linhas);
        try {
            ExecutarScriptSQLDeDataset(s, quem_);
        } catch (const std::exception &e) {
            ocorrencia(true, tabela, MensagemDaExcecao(e), nome);
        }
    }

    void itens(bool receber)
    {
        // An item takes the NUMINT of the document with the same NUMCTRL, and for payables three
        // amount columns go from null to 0. Items without a matching document keep their number:
        // without the "where exists" the subquery would give null and erase it.
        fase(QString::fromUtf8("Analisando itens de contas a ") + (receber ? QStringLiteral("receber...") : QStringLiteral("pagar...")));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        const TTabelasDoDocumento &t = tabelasDe(receber);
        QStringList linhas;
        // the items of the older layout find their document by its control number
        if (colunasDe(empresa_, t.it).contains(u"NUMCTRL") && colunasDe(empresa_, t.doc).contains(u"NUMCTRL"))
            linhas << QStringLiteral("update %1 set NUMINT = (select d.NUMINT from %2 d where d.NUMCTRL = %1.NUMCTRL) "
                                     "where exists (select 1 from %2 d where d.NUMCTRL = %1.NUMCTRL)")
                          .arg(t.it, t.doc);
        // GO comes before each update and so parts it from the statement ahead of it, whether or
        // not the one on NUMCTRL was added.
        if (!receber)
            for (const char *c : {"ipi", "despesas", "icms"})
                linhas << QStringLiteral("GO") << QStringLiteral("update docpagit set %1=0 where %1 is null").arg(QLatin1String(c));
        script(QStringLiteral("updAjustaNumintEmItens"), linhas, t.doc);
        avancar();
    }

    void irrf()
    {
        // Sets the flag of every receivable again, in both directions: with a minimum of 10, an
        // IRRF of 9.99 or null gives N and 10.00 gives S. The EXISTS matters when PARFN has no
        // rows: the comparison with a null minimum would fall into the ELSE and mark as S each
        // document that has an IRRF.
        fase(QString::fromUtf8("Analisando IRRF de contas a receber..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        const QString sql = QStringLiteral("UPDATE DOCREC SET IRRFRECOLHIDO = CASE WHEN DOCREC.IRRF IS NULL OR DOCREC.IRRF < (SELECT MIN(P.IRRFMIN) FROM PARFN P) "
                                           "THEN 'N' ELSE 'S' END WHERE EXISTS (SELECT 1 FROM PARFN)");
        try {
            // This statement goes straight to the connection and not through script, so the right
            // is tested here. The refusal is caught below and becomes a finding like any failure
            // of the update.
            if (!LoginAdministrador(quem_))
                throw db::Error(QString::fromUtf8("Somente um administrador pode conferir o banco de dados"));
            empresa_.execute(sql);
        } catch (const std::exception &e) {
            ocorrencia(true, QStringLiteral("DOCREC"), MensagemDaExcecao(e), sql);
        }
        avancar();
    }

    void preencherLocal()
    {
        fase(QStringLiteral("Preenchendo local..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        QStringList linhas;
        // A document without LOCAL gets the lowest place of its branch: for a branch with places 3
        // and 5 it is 3, so repeated runs choose alike. The exists clause leaves alone the
        // documents whose branch has no place.
        for (const char *t : {"DOCPAG", "DOCREC"})
            linhas << QStringLiteral("update %1 set LOCAL = (select min(l.LOCAL) from LOCAL l where l.FILIAL = %1.FILIAL) "
                                     "where (LOCAL is null or LOCAL = '') and exists (select 1 from LOCAL l where l.FILIAL = %1.FILIAL)")
                          .arg(QLatin1String(t))
                   << QStringLiteral("GO");
        script(QStringLiteral("batPreencherLocal"), linhas, QStringLiteral("DOCREC"));
        avancar();
    }

    // Each supplier line of a map without instalments gets them from its text of the older layout,
    // else one for the whole, each line in a transaction of its own; the available quantity is
    // filled once, after the walk.
    void mapasDeCotacao()
    {
        // What one supplier line needs for its conversion, copied out so that the query over all
        // the lines is finished before the first insert.
        struct TLinhaDoMapa {
            qint64 numero = 0, mapa = 0;
            QVariant pagar, fechamento, vencimento, vctos;
        };
        std::vector<TLinhaDoMapa> linhas;
        // The column exists only in some layouts. Asked once, the answer later separates "no such
        // column" from an empty text.
        const bool temVctos = colunasDe(empresa_, QStringLiteral("MapcotSI")).contains(u"VCTOS");
        {
            db::Dataset q(QStringLiteral("qryMapcotsi"));
            q.setConnection(&empresa_);
            // The map's number and closing date get names of their own, so they cannot be taken
            // for columns that s.* brings along.
            q.setSql(QStringLiteral("select s.*, m.DATFECMAP as FechamentoDoMapa, m.NUMMAP as NumeroDoMapa from MapcotSI s "
                                    "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT join MAPCOT m on m.NUMMAP = i.NUMMAP "
                                    "order by m.NUMMAP, i.NUMMAPIT, i.NUMREF"));
            q.open();
            for (; !q.eof(); q.next())
                linhas.push_back({q.fieldByName(QStringLiteral("NUMMAPSI")).value().toLongLong(),
                                  q.fieldByName(QStringLiteral("NumeroDoMapa")).value().toLongLong(), q.fieldByName(QStringLiteral("PAGAR")).value(),
                                  q.fieldByName(QStringLiteral("FechamentoDoMapa")).value(), q.fieldByName(QStringLiteral("DATAVENC")).value(),
                                  temVctos ? q.fieldByName(QStringLiteral("VCTOS")).value() : QVariant()});
        }
        for (const TLinhaDoMapa &l : linhas) {
            fase(QString::fromUtf8("Analisando mapa número %1...").arg(l.mapa));
            if (cancelado())
                break;
            const QString D = QString::fromUtf8(" mapa de cotação número %1").arg(l.mapa);
            try {
                db::Params n;
                n.add(db::Param(QStringLiteral("N"))).setValue(l.numero);
                // Lines that have instalments are passed over, which makes the step repeatable.
                if (escalar(empresa_, QStringLiteral("select count(*) from MapcotSIVC where NUMMAPSI = :N"), n).toInt() == 0) {
                    // A line without a due date falls back on the closing date of the map. That
                    // date is also the base from which the days in VCTOS are counted.
                    converterVencimentosDoMapa(l.numero, l.pagar.toDouble(), l.fechamento.toDate(),
                                               l.vencimento.isNull() ? l.fechamento : l.vencimento, temVctos ? std::optional(l.vctos.toString()) : std::nullopt);
                    if (empresa_.inTransaction())
                        empresa_.commit();
                    ocorrencia(false, QStringLiteral("MAPCOTSI"), QString::fromUtf8("Campo VCTOS convertido no") + D);
                }
            } catch (const std::exception &e) {
                if (empresa_.inTransaction())
                    empresa_.rollback();
                ocorrencia(true, QStringLiteral("MAPCOTSI"), MensagemDaExcecao(e), QStringLiteral("VCTOS"));
            }
            ++r_.Registros;
            avancar();
        }
        script(QStringLiteral("batMapcotsi"),
               {QString::fromUtf8("update MapcotSI set [Qtde disponível] = (select i.QTDE from MapcotIt i where i.NUMMAPIT = MapcotSI.NUMMAPIT) "
                                  "where [Qtde disponível] is null")},
               QStringLiteral("MAPCOTSI"));
    }

    // Reads the same groups of three lines as converterVencimentos, but ignores the situation and
    // stores all the instalments, the first included, in MapcotSIVC. With 900 to pay and groups of
    // 30 days with 0,5 and 60 days with 0,5, it stores two rows of 450. Without the text, or
    // without a whole group in it, a single row takes the whole amount on `vencimento`.
    void converterVencimentosDoMapa(qint64 numero, double pagar, const QDate &fechamento, const QVariant &vencimento,
                                    const std::optional<QString> &vctos)
    {
        const auto parcela = [&](const QVariant &data, double valor) {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(numero);
            // With neither a due date nor a closing date, the instalment is stored with a null
            // date.
            p.add(db::Param(QStringLiteral("D"))).setValue(data.isNull() ? QVariant() : QVariant(QDateTime(data.toDate(), QTime(0, 0))));
            p.add(db::Param(QStringLiteral("V"))).setValue(valor);
            escrever(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (:N, :D, :V)"), p);
        };
        std::vector<std::pair<QDate, double>> parcelas;
        if (vctos) {
            QStringList linhas = vctos->split(u'\n');
            for (QString &l : linhas)
                l = l.trimmed();
            const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
            for (int i = 0; i + 2 < linhas.size(); i += 3)
                parcelas.emplace_back(fechamento.addDays(linhas[i + 1].toInt()), Arredondar(pagar * brasil.toDouble(linhas[i + 2])));
        }
        if (parcelas.empty()) {
            parcela(vencimento, pagar);
            return;
        }
        double soma = 0;
        for (const auto &p : parcelas)
            soma += p.second;
        // the last instalment takes what the rounding left
        if (std::abs(pagar - soma) > kTolerancia)
            parcelas.back().second += pagar - soma;
        for (const auto &[data, valor] : parcelas)
            parcela(QVariant(data), valor);
    }

    // The older layout's columns these steps work on are kept only by a database converted from
    // it; elsewhere the step has nothing to do.
    bool colunasGuardadas(const QString &tabela, const QStringList &colunas)
    {
        // The names must be given in upper case, as colunasDe returns them; in any other case a
        // column would be taken as absent and its step skipped without a finding.
        const QStringList tem = colunasDe(empresa_, tabela);
        for (const QString &c : colunas)
            if (!tem.contains(c))
                return false;
        return true;
    }

    // Run after the movement letters are filled: a reversal finds the document it reverses by
    // its control number.
    void documentosEstornados()
    {
        fase(QString::fromUtf8("Analisando documentos estornados..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        if (colunasGuardadas(QStringLiteral("DOCREC"), {QStringLiteral("NUMCTRL"), QStringLiteral("NUMCTRLEST")}) &&
            colunasGuardadas(QStringLiteral("DOCPAG"), {QStringLiteral("NUMCTRL")})) {
            QStringList linhas;
            // Letter R looks for the document it reverses among the receivables themselves, letter
            // D among the payables, and each fills a column of its own. An R with NUMCTRLEST 50
            // gets the NUMINT of the receivable whose NUMCTRL is 50, the lowest if there are
            // several; with no match the column is left as it is.
            for (const auto &[tipo, coluna, origem] : {std::tuple{"R", "DocSaidaEstornado", "DOCREC"}, std::tuple{"D", "DocEntradaEstornado", "DOCPAG"}})
                linhas << QStringLiteral("update DOCREC set %2 = (select min(o.NUMINT) from %3 o where o.NUMCTRL = DOCREC.NUMCTRLEST) "
                                         "where upper(TIPMOV) = '%1' and exists (select 1 from %3 o where o.NUMCTRL = DOCREC.NUMCTRLEST)")
                              .arg(QLatin1String(tipo), QLatin1String(coluna), QLatin1String(origem))
                       << QStringLiteral("GO");
            script(QStringLiteral("batDocsEstornados"), linhas, QStringLiteral("DOCREC"));
        }
        avancar();
    }

    // A cancelled bank movement goes with its categories in one batch, so neither stays without
    // the other; nothing on or before the bank's closing date is touched.
    void diarioCancelados()
    {
        fase(QString::fromUtf8("Excluindo registros cancelados do diário..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        if (colunasGuardadas(QStringLiteral("DIARIO"), {QStringLiteral("SITUACAO")})) {
            // The same selection serves both deletions and reads DIARIO, so the categories must go
            // first: once the movements are gone it would find nothing, and their categories would
            // stay behind. A company without a closing date sets no limit.
            const QString cancelados =
                QStringLiteral("select d.NUMLAN from DIARIO d where upper(d.SITUACAO) = 'C' and not exists (select 1 from PEMPRESA p where "
                               "p.DataFechamentoBanco is not null and d.DATALAN <= p.DataFechamentoBanco)");
            script(QStringLiteral("batExcluirDiarioCanc"),
                   {QStringLiteral("delete from diaevent where NUMLAN in (%1)").arg(cancelados),
                    QStringLiteral("delete from DIARIO where NUMLAN in (%1)").arg(cancelados)},
                   QStringLiteral("DIARIO"));
        }
        avancar();
    }

    // The older layout named a movement's category by its code.
    void categoriaBancaria()
    {
        fase(QString::fromUtf8("Verificando categoria dos lançamentos bancários..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        // The lowest CONTAEV is taken where a code occurs more than once in EVENTO, and movements
        // whose code is not found there keep the category they have.
        if (colunasGuardadas(QStringLiteral("diaevent"), {QStringLiteral("CODEVENTO")}))
            script(QStringLiteral("batDiaevent"),
                   {QStringLiteral("update diaevent set CONTAEV = (select min(e.CONTAEV) from EVENTO e where e.CODEVENTO = diaevent.CODEVENTO) "
                                   "where exists (select 1 from EVENTO e where e.CODEVENTO = diaevent.CODEVENTO)")},
                   QStringLiteral("DIARIO"));
        avancar();
    }

    // Each asset without a product gets one of its own, numbered after the highest, named by the
    // asset's short and long descriptions, of kind "A".
    void bens()
    {
        fase(QString::fromUtf8("Analisando vínculo de bens com produtos..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        try {
            // As in irrf, the statements below go straight to the connection, so the right is
            // tested first; the refusal becomes a finding through the outer handler.
            if (!LoginAdministrador(quem_))
                throw db::Error(QString::fromUtf8("Somente um administrador pode conferir o banco de dados"));
            const QStringList colunasDoBem = colunasDe(empresa_, QStringLiteral("BENS"));
            // A description column that BENS does not have is replaced by the literal NULL, so the
            // query keeps its three positions, which are read by index.
            const auto coluna = [&](const char *c) { return colunasDoBem.contains(QLatin1String(c)) ? QString::fromLatin1(c) : QStringLiteral("NULL"); };
            std::vector<std::tuple<qint64, QVariant, QVariant>> semProduto;
            {
                db::Dataset q;
                q.setConnection(&empresa_);
                q.setSql(QStringLiteral("select NUMBEM, %1, %2 from BENS where NUMREF is null order by NUMBEM").arg(coluna("DESRESBEM"), coluna("DESBEM")));
                q.open();
                for (; !q.eof(); q.next())
                    semProduto.emplace_back(q.field(0).value().toLongLong(), q.field(1).value(), q.field(2).value());
            }
            if (!semProduto.empty()) {
                const bool descricao = colunasDe(empresa_, QStringLiteral("REF")).contains(u"DESCRICAO");
                // All the assets share one transaction: if one fails, none of them keeps a new
                // product.
                empresa_.beginTransaction();
                try {
                    // The highest number is read once and counted up in memory, which holds
                    // because no other station is at work. With 120 as the highest, three assets
                    // get 121, 122 and 123; an empty REF starts at 1.
                    qint64 numero = escalar(empresa_, QStringLiteral("select coalesce(max(Numref), 0) from REF")).toLongLong();
                    for (const auto &[bem, curta, longa] : semProduto) {
                        db::Params p;
                        p.add(db::Param(QStringLiteral("N"))).setValue(++numero);
                        // An asset without a short description is identified by its own number, so
                        // that Ident is not left null.
                        p.add(db::Param(QStringLiteral("I"))).setValue(curta.isNull() ? QVariant(QString::number(bem)) : curta);
                        p.add(db::Param(QStringLiteral("D"))).setValue(longa);
                        p.add(db::Param(QStringLiteral("B"))).setValue(bem);
                        empresa_.execute(descricao ? QStringLiteral("insert into REF (Numref, Ident, Descricao, Tipo) values (:N, :I, :D, 'A')")
                                                   : QStringLiteral("insert into REF (Numref, Ident, Tipo) values (:N, :I, 'A')"),
                                         p);
                        empresa_.execute(QStringLiteral("update BENS set NUMREF = :N where NUMBEM = :B and NUMREF is null"), p);
                    }
                    empresa_.commit();
                } catch (...) {
                    // The rollback comes first, so the connection is free again for the next step;
                    // the exception then goes on to the outer handler, which reports it.
                    if (empresa_.inTransaction())
                        empresa_.rollback();
                    throw;
                }
            }
        } catch (const std::exception &e) {
            ocorrencia(true, QStringLiteral("BENS"), MensagemDaExcecao(e), QStringLiteral("batBens"));
        }
        avancar();
    }

    // An asset posting without its occurrence takes the one occurrence of its asset, date and kind;
    // where several would match, it is left for the operator.
    void ativo()
    {
        fase(QString::fromUtf8("Verificando ativo..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        // The same text serves the lookup and the count, so both look at the same candidates. min
        // only satisfies the need for a single value: with the count at 1 there is just one to
        // choose. Two occurrences of the same asset, date and kind leave NUMOCO null.
        const QString junta = QStringLiteral("from OCORBEM o where o.NUMBEM = LCTBEM.NUMBEM and o.DATAOCOR = LCTBEM.DATALCT and o.OCORRENCIA = LCTBEM.OCORRENCIA");
        script(QStringLiteral("batAtivo"),
               {QStringLiteral("update LCTBEM set NUMOCO = (select min(o.NUMOCO) %1) where NUMOCO is null and (select count(*) %1) = 1").arg(junta)},
               QStringLiteral("LCTBEM"));
        avancar();
    }

    void pedidos()
    {
        fase(QString::fromUtf8("Ajustando pedidos..."));
        if (cancelado())
            return;
        TAmpulheta ampulheta;
        // Orders in situation B without a "Data baixa" get the fixed date in the text. Then each
        // order line without a map item takes the one for the same product in the order's map:
        // with the order on map 12, a line of product 7 gets the item of map 12 for product 7, the
        // lowest if it occurs twice. Both touch null fields only, so a second run changes nothing.
        script(QStringLiteral("batPedido"),
               {QStringLiteral("update PEDIDO set [Data baixa] = '2000-01-01' where SITPED = 'B' and [Data baixa] is null"), QStringLiteral("GO"),
                QStringLiteral("update Pedidoit set NUMMAPIT = (select min(mi.NUMMAPIT) from MapcotIt mi, PEDIDO p where p.NUMPED = Pedidoit.NUMPED "
                               "and mi.NUMMAP = p.NUMMAP and mi.NUMREF = Pedidoit.NUMREF) where NUMMAPIT is null and exists (select 1 from MapcotIt mi, "
                               "PEDIDO p where p.NUMPED = Pedidoit.NUMPED and mi.NUMMAP = p.NUMMAP and mi.NUMREF = Pedidoit.NUMREF)")},
               QStringLiteral("PEDIDO"));
        avancar();
    }

    void custoMedio()
    {
        // Runs the stored procedure once for each product and branch, starting on the day after
        // DataCustoMedio: if that is the last day of a month, the first day of the next. A date
        // not later than the zero of OLE automation dates counts as not set.
        QVariant inicio;
        const QDateTime parametro = escalar(adm_, QStringLiteral("select DataCustoMedio from PEMPRESA")).toDateTime();
        if (parametro.isValid() && parametro.date() > QDate(1899, 12, 30))
            inicio = QDateTime(parametro.date().addDays(1), QTime(0, 0));
        else
            inicio = QDateTime(QDate(1900, 1, 1), QTime(0, 0)); // without a start, from the beginning
        // Declared outside the try so that the handler can name the pair being worked on. An empty
        // product means that the failure came before the first pair, while the list was being
        // read.
        QString produto, filial;
        try {
            std::vector<std::pair<QString, QString>> pares;
            {
                TAmpulheta ampulheta;
                db::Dataset q(QStringLiteral("qryBuscarCMemESTCONT"));
                q.setConnection(&empresa_);
                q.setLockType(db::LockType::ReadOnly);
                // The join without a condition between products and branches is intended: 10
                // products and 2 branches make 20 pairs. The plain union already merges a product
                // found in both item tables.
                q.setSql(QStringLiteral("select distinct m.numref, l.filial from (select numref from docpagit union select numref from docrecit) m, local l "
                                        "where m.numref is not null and l.filial is not null order by m.numref, l.filial"));
                q.open();
                for (; !q.eof(); q.next())
                    pares.emplace_back(q.field(0).asString(), q.field(1).asString());
            }
            // A failure leaves the loop, so the remaining pairs are not calculated and there is a
            // single finding. A cancel is heeded between pairs and never within one.
            for (const auto &[numref, fil] : pares) {
                produto = numref;
                filial = fil;
                fase(QString::fromUtf8("Calculando custo médio para o produto %1, filial %2...").arg(numref, fil));
                if (cancelado())
                    break;
                db::Dataset p(QStringLiteral("stpCalcularCustoMedio"));
                p.setConnection(&empresa_);
                p.setCommandTimeout(0);
                p.setSql(QStringLiteral("exec CalcularCustoMedio @Filial = :Filial, @Numref = :Numref, @DataInicial = :Data"));
                p.paramByName(QStringLiteral("Filial")).setValue(fil);
                p.paramByName(QStringLiteral("Numref")).setValue(numref.toLongLong());
                p.paramByName(QStringLiteral("Data")).setValue(inicio);
                p.execSQL();
                avancar();
            }
        } catch (const std::exception &e) {
            ocorrencia(true, QStringLiteral("ESTCONT"),
                       MensagemDaExcecao(e) + (produto.isEmpty() ? QString() : QStringLiteral(" (Produto: %1 Filial: %2)").arg(produto, filial)),
                       QStringLiteral("stpCalcularCustoMedio"));
        }
        avancar();
    }
};

}

QStringList TextosDasOpcoesDaConferencia()
{
    // The position of a text is its option number: the dialog lists them in this order and Opcoes
    // reads the marks back by index. A text inserted or moved without its constant would make the
    // operator tick one step and run another.
    return {QStringLiteral("Analisar contas a pagar"),
            QStringLiteral("Analisar contas a receber"),
            QStringLiteral("Converter documentos 1-n"),
            QStringLiteral("Verificar local"),
            QStringLiteral("Preencher local com base na filial"),
            QStringLiteral("Analisar itens de entradas"),
            QString::fromUtf8("Analisar itens de saídas"),
            QStringLiteral("Ajustar indicador de recolhimento de IRRF"),
            QStringLiteral("Ajustar tipo de movimento"),
            QString::fromUtf8("Analisar lançamentos contábeis"),
            QString::fromUtf8("Analisar vínculo de bens com produtos"),
            QStringLiteral("Analisar documentos estornados"),
            QString::fromUtf8("Excluir registros cancelados do diário"),
            QString::fromUtf8("Recalcular custo médio"),
            QString::fromUtf8("Verificar categoria dos lançamentos bancários"),
            QString::fromUtf8("Analisar mapas de cotação"),
            QStringLiteral("Analisar pedidos de compra"),
            QString::fromUtf8("Analisar lançamentos do ativo")};
}

// An option not listed here is shown disabled by the dialog and switched off by
// ConferirBancoDeDados even when a caller asks for it, so a new step needs its case here to run at
// all.
bool OpcaoDaConferenciaDisponivel(int opcao)
{
    switch (opcao) {
    case ocAnalisarPagar:
    case ocAnalisarReceber:
    case ocConverter1N:
    case ocVerificarLocal:
    case ocPreencherLocal:
    case ocItensDeEntradas:
    case ocItensDeSaidas:
    case ocIndicadorIRRF:
    case ocTipoDeMovimento:
    case ocCustoMedio:
    case ocPedidosDeCompra:
    case ocBensComProdutos:
    case ocDocumentosEstornados:
    case ocDiarioCancelados:
    case ocCategoriaBancaria:
    case ocMapasDeCotacao:
    case ocLancamentosDoAtivo:
        return true;
    default:
        return false;
    }
}

// A station counts as connected while its last Batimento is within kMinutosSemSinal minutes and it
// is not marked to close. Only this very process is left out, by computer and process together, so
// a second copy of the program on the same computer is listed as another station.
QStringList OutrasEstacoesConectadas(db::Connection &adm, const QString &computador, qint64 processo)
{
    db::Dataset q;
    q.setConnection(&adm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select distinct Usuario, Computador from ConexoesDoPrograma where Batimento >= :Desde and Encerrar <> 'S' "
                            "and not (upper(Computador) = upper(:Computador) and Processo = :Processo) order by Usuario, Computador"));
    const QDateTime agora = QDateTime::currentDateTime();
    // The time is cut to whole seconds before the limit is worked out: 10:20:30.900 counts as
    // 10:20:30, which moves the limit back by less than a second.
    q.paramByName(QStringLiteral("Desde")).setValue(QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()))
                                                        .addSecs(-60 * kMinutosSemSinal));
    q.paramByName(QStringLiteral("Computador")).setValue(computador);
    q.paramByName(QStringLiteral("Processo")).setValue(processo);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1 em %2").arg(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    return r;
}

namespace conferencia {

// Returns only if the run may go on, and otherwise throws with the reason, naming the stations
// connected. It is called twice: before the dialog, so nobody chooses options in vain, and again
// as the run starts, since a station may have connected while the dialog was open.
void exigirUsoExclusivo(db::Connection &adm, const QString &quem, const QString &computador, qint64 processo)
{
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode conferir o banco de dados"));
    // the check rewrites what the others may be editing
    const QStringList outras = OutrasEstacoesConectadas(adm, computador, processo);
    if (!outras.isEmpty())
        throw db::Error(QString::fromUtf8("A conferência requer que nenhuma outra estação esteja usando o sistema. Conectados: ") +
                        outras.join(QStringLiteral(", ")));
}

}

// A refusal is thrown, while failures within a record or a script come back as findings. An
// exception while counting or while reading the list of documents is not caught in the run and
// also reaches the caller. Hooks left empty are passed over, so it can run without a window.
TResultadoDaConferencia ConferirBancoDeDados(db::Connection &empresa, db::Connection &adm, const QString &quem,
                                             const TOpcoesDaConferencia &opcoes, bool advertencias, const TGanchosDaConferencia &ganchos,
                                             const QString &computador, qint64 processo)
{
    conferencia::exigirUsoExclusivo(adm, quem, computador, processo);
    // Works on a copy, so the caller's options are not changed, and removes from it what is not
    // available, whoever set it.
    TOpcoesDaConferencia o = opcoes;
    for (int i = 0; i < kOpcoesDaConferencia; ++i)
        o[size_t(i)] = o[size_t(i)] && OpcaoDaConferenciaDisponivel(i);
    conferencia::TConferencia c(empresa, adm, quem, o, advertencias, ganchos);
    return c.Executar();
}

void ExecutarConferenciaDoBancoDeDados()
{
    // The module is used on the next lines, so its absence must be turned into a message first.
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    TAmpulheta ampulheta;
    conferencia::exigirUsoExclusivo(ModuloDados->EmpresaAdm, UsuarioConexao, QSysInfo::machineHostName(), QCoreApplication::applicationPid());
    TConfirmaConferencia confirmacao(ui::mainWindow());
    if (ui::runModal(&confirmacao) != QDialog::Accepted)
        return;
    TAmpulheta outra;
    auto *janela = new TEvolucaoConferencia(ui::mainWindow());
    janela->Iniciar();
    // The dialog is closed by now but still exists, so its marks can be read. The exclusive use is
    // tested again inside this call.
    janela->ExecutarConferencia(confirmacao.Opcoes(), confirmacao.chbMostrarAdvertencias->isChecked());
}

void RegistrarConferenciaDoBanco()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::Conferir, [](const TPedidoDoMenu &) { ExecutarConferenciaDoBancoDeDados(); }}});
}

}

TConfirmaConferencia::TConfirmaConferencia(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("ConfirmaConferencia"));
    setWindowTitle(QString::fromUtf8("Conferência: Confirmação"));
    auto *layout = new QVBoxLayout(this);
    auto *mensagem = new QLabel(QString::fromUtf8("Várias tabelas do sistema serão verificadas e, se necessário, corrigidas ou atualizadas. "
                                                  "Esse procedimento pode ser demorado e requer que nenhuma outra pessoa esteja usando este ou "
                                                  "qualquer outro sistema da QVR. "),
                                this);
    mensagem->setObjectName(QStringLiteral("lblMensagem"));
    mensagem->setWordWrap(true);
    layout->addWidget(mensagem);
    clbOpcoes = new QListWidget(this);
    clbOpcoes->setObjectName(QStringLiteral("clbOpcoes"));
    const QStringList textos = dbtools::TextosDasOpcoesDaConferencia();
    // One item per option and in the same order, since Opcoes relies on the row being the option
    // number.
    for (int i = 0; i < textos.size(); ++i) {
        auto *item = new QListWidgetItem(textos[i], clbOpcoes);
        item->setCheckState(Qt::Unchecked);
        // a step whose tables this database does not keep is shown, not offered
        if (!dbtools::OpcaoDaConferenciaDisponivel(i))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    layout->addWidget(clbOpcoes);
    cbxVerificarTudo = new QCheckBox(QStringLiteral("&Verificar tudo"), this);
    cbxVerificarTudo->setObjectName(QStringLiteral("cbxVerificarTudo"));
    chbMostrarAdvertencias = new QCheckBox(QString::fromUtf8("Reportar advertências"), this);
    chbMostrarAdvertencias->setObjectName(QStringLiteral("chbMostrarAdvertencias"));
    layout->addWidget(cbxVerificarTudo);
    layout->addWidget(chbMostrarAdvertencias);
    auto *botoes = new QHBoxLayout;
    btnSim = new QPushButton(QStringLiteral("Executar"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnSim->setDefault(true);
    btnNao = new QPushButton(QStringLiteral("Cancelar"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    botoes->addStretch();
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    layout->addLayout(botoes);
    // Connected only after all the widgets exist: setting the marks above already makes the list
    // signal changes, and AjustarComponente uses btnSim, which is created after the list.
    connect(clbOpcoes, &QListWidget::itemChanged, this, [this] { AjustarComponente(); });
    connect(chbMostrarAdvertencias, &QCheckBox::toggled, this, [this] { AjustarComponente(); });
    connect(cbxVerificarTudo, &QCheckBox::toggled, this, [this] { cbxVerificarTudoClick(); });
    connect(btnSim, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is ticked at first, so this leaves the button that starts the run disabled.
    AjustarComponente();
    btnSim->setFocus();
}

dbtools::TOpcoesDaConferencia TConfirmaConferencia::Opcoes() const
{
    // Starts with all options off, and the loop stops at the shorter of list and array, so an
    // option without a row stays off.
    dbtools::TOpcoesDaConferencia o{};
    for (int i = 0; i < clbOpcoes->count() && i < dbtools::kOpcoesDaConferencia; ++i)
        o[size_t(i)] = clbOpcoes->item(i)->checkState() == Qt::Checked;
    return o;
}

// The run can start only with at least one step ticked; asking for warnings alone is not enough.
// Items ticked by "Verificar tudo" count the same as those ticked by hand.
void TConfirmaConferencia::AjustarComponente()
{
    bool algum = false;
    for (int i = 0; i < clbOpcoes->count(); ++i)
        algum = algum || clbOpcoes->item(i)->checkState() == Qt::Checked;
    btnSim->setEnabled(algum);
}

void TConfirmaConferencia::cbxVerificarTudoClick()
{
    // Ticking the box marks the steps that are available and locks the list, so the marks cannot
    // drift from "all". Unticking it only unlocks the list: the marks stay, for the operator to
    // remove the few not wanted.
    const bool tudo = cbxVerificarTudo->isChecked();
    if (tudo)
        for (int i = 0; i < clbOpcoes->count(); ++i)
            if (clbOpcoes->item(i)->flags() & Qt::ItemIsEnabled)
                clbOpcoes->item(i)->setCheckState(Qt::Checked);
    clbOpcoes->setEnabled(!tudo);
    AjustarComponente();
}

TEvolucaoConferencia::TEvolucaoConferencia(QWidget *dono)
    : TEvolucao(dono)
{
    setObjectName(QStringLiteral("EvolucaoConferencia"));
    setWindowTitle(QString::fromUtf8("Banco de Dados: Conferência"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(760, 420);
    lblErros = new QLabel(QString::fromUtf8("Ocorrências:"), pnlPrincipal);
    lblErros->setObjectName(QStringLiteral("lblErros"));
    lblImprimirErros = new QLabel(QStringLiteral("Imprimir a listagem abaixo"), pnlPrincipal);
    lblImprimirErros->setObjectName(QStringLiteral("lblImprimirErros"));
    lblImprimirErros->setCursor(Qt::PointingHandCursor);
    lblImprimirErros->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    // A QLabel has no signal for a click on plain text, so the click is taken in eventFilter.
    lblImprimirErros->installEventFilter(this);
    // Stays hidden until the run has ended with something in the list.
    lblImprimirErros->setVisible(false);
    pnlPrincipal->layout()->addWidget(lblErros);
    pnlPrincipal->layout()->addWidget(lblImprimirErros);
    lstDocs = new QTreeWidget(this);
    lstDocs->setObjectName(QStringLiteral("lstDocs"));
    lstDocs->setRootIsDecorated(false);
    lstDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDocs->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Tabela"), QString::fromUtf8("Descrição"), QStringLiteral("Comando")});
    for (const auto &[coluna, largura] : {std::pair{0, 40}, {1, 80}, {2, 400}, {3, 200}})
        lstDocs->setColumnWidth(coluna, largura);
    AdicionarAoCorpo(lstDocs);
}

void TEvolucaoConferencia::AdicionarOcorrencia(bool erro, const QString &tabela, const QString &descricao, const QString &comando)
{
    // The texts follow the order of the column headings. The tree takes ownership of the item.
    lstDocs->addTopLevelItem(new QTreeWidgetItem(QStringList{erro ? QStringLiteral("Erro") : QStringLiteral("Advt"), tabela, descricao, comando}));
}

// Runs the whole check within this call, with hooks that write into the window. They capture
// `this` and are used only until the call returns. Whatever the outcome, the end of the method
// decides on the print link and calls Terminar.
void TEvolucaoConferencia::ExecutarConferencia(const dbtools::TOpcoesDaConferencia &opcoes, bool advertencias)
{
    dbtools::TGanchosDaConferencia g;
    g.fase = [this](const QString &t) { DefinirFase(t); };
    g.cancelado = [this] { return Cancelado(); };
    g.maximo = [this](int m) {
        // A Qt progress bar with both ends at 0 shows a busy animation, so a run with nothing to
        // count gets a range of one.
        pgbEvolucao->setRange(0, std::max(1, m));
        pgbEvolucao->setValue(0);
    };
    // Held at the maximum, since the count is an estimate: custoMedio, for one, moves once more
    // after its last pair.
    g.avancar = [this] { pgbEvolucao->setValue(std::min(pgbEvolucao->maximum(), pgbEvolucao->value() + 1)); };
    g.ocorrencia = [this](const dbtools::TOcorrenciaDaConferencia &o) { AdicionarOcorrencia(o.Erro, o.Tabela, o.Descricao, o.Comando); };
    // The value returned is the reply that Executar compares with 2 and 6, so another message
    // function here must answer with the same codes.
    g.perguntar = [](const QString &texto) { return MensagemPergunta(texto, 3 | 0x100); };
    try {
        const dbtools::TResultadoDaConferencia r =
            dbtools::ConferirBancoDeDados(ModuloDados->Empresa, ModuloDados->EmpresaAdm, UsuarioConexao, opcoes, advertencias, g,
                                          QSysInfo::machineHostName(), QCoreApplication::applicationPid());
        const bool interrompida = r.Fim == dbtools::EFimDaConferencia::Interrompida;
        setWindowTitle(interrompida ? QString::fromUtf8("Conferência interrompida") : QString::fromUtf8("Conferência concluída"));
        // When the question was cancelled no step ran, so the phase text is left alone. Registros
        // counts documents, orders and map lines only; a run made of steps on whole tables leaves
        // it at 0 and gets the plain closing text.
        if (!r.AntesDosPassos)
            lblFase->setText(r.Registros > 0 ? QStringLiteral("Foram analisados %1 registros").arg(r.Registros)
                                             : QStringLiteral("Final de processamento"));
        // Filled up here because the moves may have fallen short of the estimate; after an
        // interruption the bar stays where it stopped.
        if (!interrompida)
            pgbEvolucao->setValue(pgbEvolucao->maximum());
    } catch (const std::exception &e) {
        // Shown here and not passed on, so the lines below still run and the findings already
        // listed can be printed.
        MostrarException(this, e, QStringLiteral("TEvolucaoConferencia::ExecutarConferencia"));
        setWindowTitle(QStringLiteral("Ocorreu um erro"));
    }
    lblImprimirErros->setVisible(lstDocs->topLevelItemCount() > 0);
    Terminar(true);
}

void TEvolucaoConferencia::lblImprimirErrosClick()
{
    ImprimirListaDaEvolucao(QString::fromUtf8("Conferência do banco de dados: Erros e advertências"), *lstDocs);
}

bool TEvolucaoConferencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on the release of the left button over the label, as a link does, and consumes the
    // event. Events of other kinds or other objects go on to the base class, which may have
    // filters of its own.
    if (objeto == lblImprimirErros && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // Qt does not support exceptions passing through its event delivery, so a failure to print
        // has to be shown here.
        try {
            lblImprimirErrosClick();
        } catch (const std::exception &e) {
            MostrarException(this, e, QStringLiteral("TEvolucaoConferencia::lblImprimirErrosClick"));
        }
        return true;
    }
    return TEvolucao::eventFilter(objeto, evento);
}
