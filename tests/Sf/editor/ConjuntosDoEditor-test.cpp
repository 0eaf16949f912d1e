/*
 * Checks the plan of data sets that ConjuntosDoEditor builds from a document kind, a side and a
 * set of conditions, first as plain data and then against a database. The plain tests compare
 * component names by mark, statement texts and master links without a connection; the
 * ConjuntosNoBanco tests run the planned statements on the Empresa connection. Plans are reduced
 * to sorted name lists, so the order in which the plan is built does not matter. The sweeps run
 * over kinds 0 to 48, so a kind numbered 49 or above stays outside them until the bound is raised.
 */
#include "Sf/editor/ConjuntosDoEditor.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <memory>

using namespace sf;

namespace conjuntosdoeditor_teste { // named: the tests are built in unity batches

// Sorted, so a comparison ignores the order of the plan. Repeats are kept: a component planned
// twice under the same mark makes the list longer and fails the comparison.
QStringList Componentes(const std::vector<ConjuntoCriado> &conjuntos, int marca)
{
    QStringList r;
    for (const ConjuntoCriado &c : conjuntos)
        if (c.Marca == marca)
            r << c.Componente;
    r.sort();
    return r;
}

// Keeps the order given, so a caller that compares must sort the result first. The bytes are read
// as Latin-1, which suits the ASCII component names used here; an accented UTF-8 literal would
// come out garbled.
QStringList Lista(std::initializer_list<const char *> nomes)
{
    QStringList r;
    for (const char *n : nomes)
        r << QString::fromLatin1(n);
    return r;
}

// The groups of linked payables with their category and cost-centre lines.
QStringList Grupos(std::initializer_list<const char *> nomes)
{
    QStringList r;
    // One name becomes three: qryISS gives qryISS, qryISSev and qryISScc, so a group planned
    // without one of its lines shows up as a missing name.
    for (const char *n : nomes)
        r << QString::fromLatin1(n) << QString::fromLatin1(n) + QStringLiteral("ev") << QString::fromLatin1(n) + QStringLiteral("cc");
    return r;
}

// Returns the first component with exactly this name, case included, or null when the plan has
// none. The pointer goes into the vector passed in, so callers keep the plan in a variable of
// their own for as long as they use the result.
const ConjuntoCriado *Buscar(const std::vector<ConjuntoCriado> &conjuntos, const char *componente)
{
    for (const ConjuntoCriado &c : conjuntos)
        if (c.Componente == QLatin1StringView(componente))
            return &c;
    return nullptr;
}

// What every document of a side saves with it, whatever its kind.
QStringList Comuns(Lado lado)
{
    // Component names do not follow the side: qryDocpagev and qryDocpagcc are expected for
    // receivables too, where their statements read the receivable tables.
    QStringList r = Lista({"qryDocpagev", "qryDocpagcc", "qryProcessoRef", "qryDocArrecadRef", "qryDocFiscalRef",
                           "qryCupomFiscalRef", "qryObservacaoFiscal", "qryProcessoRefPISCOFINS", "qryCamposLivres", "qryDiaevent"});
    if (lado == Lado::Receber)
        r << QStringLiteral("qryDocrecvc");
    else
        r << QStringLiteral("qryDocpagvc") << QStringLiteral("qryDocrecvndpag");
    return r;
}

// Which data sets each kind saves with the document (mark 0), beyond the common ones.
TEST(ConjuntosDoEditor, MarcasPorTipoELado)
{
    using C = CondicoesDosConjuntos;
    // The variables below depart from the default conditions just in the flags set on them, so a
    // case that uses one can be read against the case of the same kind with nada.
    const C nada;
    C sestSenat;
    sestSenat.RetemSestSenatRPA = true;
    C retemIss;
    retemIss.RetemISS = true;
    C comOS;
    comOS.ExisteOrdemDeServico = true;
    C extrasTrp;
    extrasTrp.CamposExtrasConTrp = true;
    C transf;
    transf.UsarTransfEntreCentroCusto = true;
    // Starts as a copy of transf, so the two differ in ParteFinanceira alone. With it off the
    // transfer flag adds nothing: payable kind 0 falls back from qryDocpagcp, qryDoctrf and
    // qryDoctrfds to qryDocpagcp.
    C transfSemFinanceiro = transf;
    transfSemFinanceiro.ParteFinanceira = false;
    C publico;
    publico.CamposExtrasVenda = true;
    publico.UsarComposicaoProduto = true;
    publico.IntegracaoContabil = true;
    C iss;
    iss.DadosIssMunicipal = true;

    struct Caso {
        int tipo;
        Lado lado;
        C condicoes;
        // Holds what exceeds Comuns for the side, in free order, since the sum of both is sorted
        // before comparing. An empty list means the kind saves the common data sets and no others.
        QStringList extras;
    };
    // Rows that repeat a kind and side isolate a condition. For payable kind 4, RetemISS adds the
    // qryISS group, while kind 5 has that group with no flag set and gains qrySESTSENAT from
    // RetemSestSenatRPA. A new kind or flag needs a row here, with the names it adds to the common
    // ones.
    const Caso casos[] = {
        {0, Lado::Receber, nada, {}},
        {0, Lado::Pagar, nada, Lista({"qryDocpagcp"})},
        {0, Lado::Pagar, transf, Lista({"qryDocpagcp", "qryDoctrf", "qryDoctrfds"})},
        {0, Lado::Pagar, transfSemFinanceiro, Lista({"qryDocpagcp"})},
        {44, Lado::Pagar, nada, Lista({"qryDocpagcp"})},
        {7, Lado::Pagar, nada, Lista({"qryDocpagit"})},
        {14, Lado::Receber, nada, Lista({"qryDocrecit", "qryDocrecvnd"}) + Grupos({"qryDIFAL"})},
        {14, Lado::Receber, publico, Lista({"qryDocrecit", "qryDocrecvnd", "qryDocrecVendaX", "qryComponentes", "qryLcba2hdr", "qryLcba2"}) + Grupos({"qryDIFAL"})},
        {28, Lado::Receber, nada, Lista({"qryDocrecit"}) + Grupos({"qryDIFAL"})},
        {28, Lado::Pagar, nada, Lista({"qryDocpagit"})},
        {30, Lado::Receber, nada, Lista({"qryDocrecit", "qryDocrecvnd"}) + Grupos({"qryDIFAL"})},
        {30, Lado::Pagar, nada, Lista({"qryDocpagit"}) + Grupos({"qryICMSSTCT"})},
        {23, Lado::Pagar, nada, Grupos({"qryICMSSTCT"})},
        {23, Lado::Receber, nada, {}},
        {19, Lado::Receber, nada, Lista({"qryDocrecit"}) + Grupos({"qryReembolsos"})},
        {37, Lado::Receber, publico, Lista({"qryDocrecit", "qryNotasdeEmpenho", "qryDocrecVendaX", "qryComponentes", "qryLcba2hdr", "qryLcba2"})},
        {1, Lado::Receber, nada, Lista({"qryDocrecit", "qryDocrecvnd"}) + Grupos({"qryISS"})},
        {1, Lado::Receber, comOS, Lista({"qryDocrecit", "qryDocrecvnd", "qryDocrecos"}) + Grupos({"qryISS"})},
        {1, Lado::Receber, iss, Lista({"qryDocrecit", "qryDocrecvnd", "qryEntradaMaterialAplicado"}) + Grupos({"qryISS"})},
        {2, Lado::Receber, nada, Lista({"qryDocrecit", "qryDocrecvnd", "qryDocori"}) + Grupos({"qryISS"})},
        {21, Lado::Receber, nada, Lista({"qryDocrecvnd", "qryDocori"})},
        {21, Lado::Receber, extrasTrp, Lista({"qryDocrecvnd", "qryDocori", "qryDocrecContrpX"})},
        {42, Lado::Receber, nada, Lista({"qryDocrecit", "qryDocrecvnd"}) + Grupos({"qryISS"})},
        {4, Lado::Pagar, nada, Lista({"qryDocpagit"}) + Grupos({"qryIRRF", "qryINSS"})},
        {4, Lado::Pagar, retemIss, Lista({"qryDocpagit"}) + Grupos({"qryIRRF", "qryINSS", "qryISS"})},
        {47, Lado::Pagar, retemIss, Lista({"qryDocpagit"}) + Grupos({"qryIRRF", "qryINSS", "qryISS"})},
        {5, Lado::Pagar, nada, Lista({"qryDocpagit"}) + Grupos({"qryIRRF", "qryINSS", "qryISS", "qryINSSRPA"})},
        {5, Lado::Pagar, sestSenat, Lista({"qryDocpagit"}) + Grupos({"qryIRRF", "qryINSS", "qryISS", "qryINSSRPA", "qrySESTSENAT"})},
        {38, Lado::Pagar, nada, Lista({"qryDocpagit"}) + Grupos({"qryIRRF"})},
        {39, Lado::Pagar, nada, Lista({"qryDocpagit"})},
        {40, Lado::Receber, nada, Lista({"qryDocrecba"})},
        {40, Lado::Pagar, transf, Lista({"qryDocrecba", "qryDoctrf", "qryDoctrfds"})},
        {35, Lado::Pagar, nada, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << (c.lado == Lado::Receber ? " DOCREC" : " DOCPAG"));
        const auto conjuntos = ConjuntosDoEditor(c.tipo, c.lado, c.condicoes);
        QStringList esperado = Comuns(c.lado) + c.extras;
        esperado.sort();
        // Joined into one string so that a failure prints both lists whole; the component names
        // have no spaces, so the join stays unambiguous.
        EXPECT_EQ(Componentes(conjuntos, 0).join(u' ').toStdString(), esperado.join(u' ').toStdString());
        // Mark 1 belongs to qryDiario alone in these cases; a second data set given that mark
        // fails here, as does a plan without the journal.
        EXPECT_EQ(Componentes(conjuntos, 1), QStringList{QStringLiteral("qryDiario")});
        for (const ConjuntoCriado &d : conjuntos) {
            EXPECT_TRUE(d.Marca == 0 || d.Marca == 1 || d.Marca == -1) << d.Componente.toStdString();
            // Mark -1 keeps a data set out of the save. The master is exempt from this check;
            // another data set so marked must start closed, or lines entered in it would not be
            // stored with the document.
            if (d.Marca == -1 && d.PapelDoConjunto != Papel::Mestre) {
                EXPECT_FALSE(d.Aberto) << d.Componente.toStdString() << " opened but not saved";
            }
        }
    }
}

// The retention groups wait for the document; the ISS of a service sale reads its back-link.
TEST(ConjuntosDoEditor, GruposDePagar)
{
    // Kind 4 has the qryISS group just when the ISS is retained, so without this flag the search
    // for qryISS below would end the test at that kind.
    CondicoesDosConjuntos c;
    c.RetemISS = true;
    for (int tipo = 0; tipo < 49; ++tipo)
        for (Lado lado : {Lado::Receber, Lado::Pagar})
            for (const ConjuntoCriado &d : ConjuntosDoEditor(tipo, lado, c))
                if (d.Componente.startsWith(QLatin1StringView("qryRetencao"))) {
                    // Components named with this prefix start outside the save whatever the kind
                    // and side.
                    EXPECT_EQ(d.Marca, -1) << tipo << d.Componente.toStdString();
                }

    // The second value is the column of the linked payable that points back to its document:
    // DespesaRec when the document is a receivable, DespesaPag when it is a payable. Kind 4 must
    // therefore give a statement with "Tipo='ISS' and DespesaPag=:NUMINT".
    const std::pair<int, const char *> casos[] = {{1, "DespesaRec"}, {2, "DespesaRec"}, {42, "DespesaRec"}, {4, "DespesaPag"}, {5, "DespesaPag"}};
    for (const auto &[tipo, vinculo] : casos) {
        const auto conjuntos = ConjuntosDoEditor(tipo, tipo == 4 || tipo == 5 ? Lado::Pagar : Lado::Receber, c);
        const ConjuntoCriado *iss = Buscar(conjuntos, "qryISS");
        ASSERT_TRUE(iss);
        EXPECT_TRUE(iss->Sql.contains(QStringLiteral("Tipo='ISS' and %1=:NUMINT").arg(QLatin1StringView(vinculo)))) << tipo << iss->Sql.toStdString();
        EXPECT_TRUE(iss->Aberto);
        // The cost-centre lines hang from the linked payable and not from the document, so they
        // take their key from the qryISS record.
        EXPECT_EQ(Buscar(conjuntos, "qryISScc")->Mestre, QStringLiteral("qryISS"));
    }
}

TEST(ConjuntosDoEditor, TabelasDoLado)
{
    // Left is the receivable text, right what SqlDoLado must make of it for a payable. Names are
    // found whatever their case (docrecba becomes DOCPAGba) and inside longer names (ChaveDocrec
    // becomes ChaveDOCPAG). The last pair must come out untouched: DespesaRec is a column of
    // DOCPAG itself, so replacing each "Rec" blindly would break the back-link.
    const std::pair<const char *, const char *> casos[] = {
        {"select * from DOCRECIT where numint=:NUMINT", "select * from DOCPAGIT where numint=:NUMINT"},
        {"select * from lcba2hdr\nwhere ChaveDocrec=:NUMINT", "select * from lcba2hdr\nwhere ChaveDOCPAG=:NUMINT"},
        {"select * from docrecba", "select * from DOCPAGba"},
        {"select * from ObservaçãoFiscalREC", "select * from ObservaçãoFiscalPAG"},
        {"select * from DocFiscalRefREC, CupomFiscalRefrec", "select * from DocFiscalRefPAG, CupomFiscalRefPAG"},
        {"select * from ProcessoRefPISCOFINSREC", "select * from ProcessoRefPISCOFINSPAG"},
        {"select distinct xCampo from camposlivresrec", "select distinct xCampo from CamposLivresPag"},
        {"select * from DOCPAG where DespesaRec=:NUMINT", "select * from DOCPAG where DespesaRec=:NUMINT"},
    };
    for (const auto &[rec, pag] : casos) {
        // Read as UTF-8 and not through Lista, because some table names carry accents.
        EXPECT_EQ(SqlDoLado(QString::fromUtf8(rec), Lado::Pagar), QString::fromUtf8(pag));
        // For the receivable side the text comes back as it went in, letter case included.
        EXPECT_EQ(SqlDoLado(QString::fromUtf8(rec), Lado::Receber), QString::fromUtf8(rec));
    }
}

// A payable document never reads or writes a receivable table, the free fields included.
TEST(ConjuntosDoEditor, PagarNaoLeTabelasDeReceber)
{
    CondicoesDosConjuntos c;
    // These flags are switched on so that data sets planned just under them are swept too.
    c.AbaFiscal = c.AbaPisCofins = c.IntegracaoContabil = c.UsarComposicaoProduto = c.UsarTransfEntreCentroCusto = true;
    // Fragments, not whole names: DOCREC also catches DOCRECIT and DOCRECCC. DespesaRec, which
    // payable statements may use, contains none of them.
    const QStringList receber = Lista({"DOCREC", "RefREC", "FiscalREC", "PISCOFINSREC", "CamposLivresRec"});
    for (int tipo = 0; tipo < 49; ++tipo)
        for (const ConjuntoCriado &d : ConjuntosDoEditor(tipo, Lado::Pagar, c)) {
            // The commission payments are a table of sales, read by the payable that pays them.
            if ((d.Marca == -1 && !d.Aberto) || d.Componente == QLatin1StringView("qryDocrecvndpag"))
                continue;
            for (const QString &nome : receber) {
                // What is read, what is updated and the table named for saving are separate texts
                // of the plan, so a side missed in one of them does not show in the others.
                EXPECT_FALSE(d.Sql.contains(nome, Qt::CaseInsensitive)) << tipo << " " << d.Sql.toStdString();
                EXPECT_FALSE(d.Atualizacao.contains(nome, Qt::CaseInsensitive)) << tipo << " " << d.Atualizacao.toStdString();
                EXPECT_FALSE(d.Tabela.contains(nome, Qt::CaseInsensitive)) << tipo << " " << d.Tabela.toStdString();
            }
            // A detail that is saved must not take its key from qryDocrec on this side. Details
            // marked -1 are let through, even when they are open.
            if (d.PapelDoConjunto == Papel::Detalhe && d.Marca != -1) {
                EXPECT_FALSE(d.Mestre == QLatin1StringView("qryDocrec")) << d.Componente.toStdString();
            }
        }
}

// A new record's details are emptied without reading them, on the editor's word that each is
// found only by its master's key: every link of a detail's statement is compared by equality,
// never under an OR, a CASE, an IS NULL or a COALESCE, so a null key finds no row.
TEST(ConjuntosDoEditor, DetalhesAchadosSoPelaChaveDoMestre)
{
    // Swept together with the default conditions, so that both the statements planned with the
    // options and those planned without them are checked. A new condition that changes a detail's
    // statement should be added here.
    CondicoesDosConjuntos todas;
    todas.UsarComposicaoProduto = todas.IntegracaoContabil = todas.PersonalizacaoCliente28 = todas.UsarTransfEntreCentroCusto = true;
    todas.ExisteOrdemDeServico = todas.CamposExtrasConTrp = todas.CamposExtrasVenda = todas.DadosIssMunicipal = true;
    todas.FaturamentoTerceirizado = todas.RetemISS = todas.RetemSestSenatRPA = todas.AbaFiscal = todas.AbaPisCofins = true;
    todas.LancamentoBancario = true;
    // The word boundaries keep "or" from matching inside a longer name such as FORNECEDOR.
    // COALESCE and ISNULL are refused when a parameter is their first argument: "coalesce(:NUMINT,
    // 0)" is caught, while "coalesce(Obra, 0)" passes, since it does not touch the link.
    const QRegularExpression proibido(QStringLiteral("\\b(or|case|union|is\\s+null)\\b|(coalesce|isnull)\\s*\\(\\s*:"),
                                      QRegularExpression::CaseInsensitiveOption);
    // Counts the details examined, so that the test cannot pass by finding none.
    int vistos = 0;
    for (const CondicoesDosConjuntos &c : {CondicoesDosConjuntos{}, todas})
        for (int tipo = 0; tipo < 49; ++tipo)
            for (Lado lado : {Lado::Receber, Lado::Pagar})
                for (const ConjuntoCriado &d : ConjuntosDoEditor(tipo, lado, c)) {
                    if (d.PapelDoConjunto != Papel::Detalhe)
                        continue;
                    ++vistos;
                    // Line breaks and runs of blanks become single spaces, which keeps the failure
                    // message on one line.
                    const QString sql = d.Sql.simplified();
                    EXPECT_FALSE(proibido.match(sql).hasMatch()) << d.Componente.toStdString() << ": " << sql.toStdString();
                    db::Params params;
                    params.parseFrom(sql);
                    // A detail without a parameter would return the same rows whatever its master,
                    // a new record included.
                    EXPECT_GT(params.count(), 0) << sql.toStdString();
                    for (const db::Param &p : params) {
                        // Captures the last character that is not blank before the parameter.
                        // "numint = :NUMINT" gives "=", "numint <> :NUMINT" gives ">" and fails.
                        // The closing boundary keeps :NUMINT from matching the start of a longer
                        // parameter name.
                        const QRegularExpression uso(QStringLiteral("(\\S)\\s*:") + QRegularExpression::escape(p.name()) + QStringLiteral("\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
                        int usos = 0;
                        for (auto it = uso.globalMatch(sql); it.hasNext();) {
                            ++usos;
                            EXPECT_EQ(it.next().captured(1), QStringLiteral("=")) << sql.toStdString();
                        }
                        // The parameter came from parseFrom, so the pattern has to find it as
                        // well; with no match the loop above would have compared nothing.
                        EXPECT_GT(usos, 0) << sql.toStdString();
                    }
                }
    EXPECT_GT(vistos, 0);
}

class ConjuntosNoBanco : public ModuloConectado {
protected:
    std::unique_ptr<db::Dataset> Abrir(const QString &nome, const QString &sql)
    {
        auto ds = std::make_unique<db::Dataset>(nome);
        ds->setConnection(&ModuloDados->Empresa);
        ds->setSql(sql);
        ds->open();
        return ds;
    }
};

// Every statement of the plan, for every kind and side and both cost-centre variants, runs on the
// schema with its parameters null; each parameter of a detail is a field of the data set it is
// linked to, so the link carries the key.
TEST_F(ConjuntosNoBanco, TodoSqlAbre)
{
    // Many kinds share the same text, and the map makes it run once. The component kept is the
    // last one inserted with that text and serves to label a failure.
    QMap<QString, QString> sqls; // text -> component, each text once
    QSet<QString> atualizacoes;
    // A set of masters, because the same detail text may be linked to different data sets under
    // different kinds, and its parameters must be fields of all of them.
    QMap<QString, QSet<QString>> ligacoes; // detail SQL -> SQL of the data set it is linked to
    for (bool pc28 : {false, true}) {
        CondicoesDosConjuntos c;
        c.PersonalizacaoCliente28 = pc28;
        for (int tipo = 0; tipo < 49; ++tipo)
            for (Lado lado : {Lado::Receber, Lado::Pagar}) {
                const auto conjuntos = ConjuntosDoEditor(tipo, lado, c);
                for (const ConjuntoCriado &d : conjuntos) {
                    sqls.insert(d.Sql, d.Componente);
                    if (!d.Atualizacao.isEmpty())
                        atualizacoes.insert(d.Atualizacao);
                    if (d.Mestre.isEmpty())
                        continue;
                    // The master is looked up in the plan of the same kind and side. The fatal
                    // check is needed because m is dereferenced right after.
                    const ConjuntoCriado *m = Buscar(conjuntos, d.Mestre.toLatin1().constData());
                    ASSERT_TRUE(m) << d.Componente.toStdString() << " -> " << d.Mestre.toStdString();
                    ligacoes[d.Sql].insert(m->Sql);
                }
            }
    }
    QMap<QString, QStringList> campos;
    for (auto it = sqls.cbegin(); it != sqls.cend(); ++it) {
        SCOPED_TRACE(it.value().toStdString() + ": " + it.key().toStdString());
        // Caught per statement, so one that the schema rejects is reported and the rest are still
        // tried.
        try {
            auto ds = Abrir(it.value(), it.key());
            // In SQL nothing equals null, so a statement found by its parameters returns no row
            // here.
            EXPECT_TRUE(ds->isEmpty());
            campos.insert(it.key(), ds->fieldNames());
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Updates return no rows, so they are executed instead of opened; what counts is that the
    // schema accepts them.
    for (const QString &sql : atualizacoes) {
        db::Dataset ds(QStringLiteral("atualizacao"));
        ds.setConnection(&ModuloDados->Empresa);
        ds.setSql(sql);
        EXPECT_NO_THROW(ds.execSQL()) << sql.toStdString();
    }
    // The key is the detail's text, the values are the texts of its masters. A detail with
    // "numint=:NUMINT" passes if the master's result has a field NUMINT; a missing one would leave
    // the parameter without a value when the master moves.
    for (auto it = ligacoes.cbegin(); it != ligacoes.cend(); ++it) {
        db::Params params;
        params.parseFrom(it.key());
        for (const QString &mestre : it.value()) {
            db::Dataset m(QStringLiteral("m"));
            m.setConnection(&ModuloDados->Empresa);
            m.setSql(mestre);
            m.open();
            for (const db::Param &p : params)
                EXPECT_TRUE(m.findField(p.name())) << it.key().toStdString() << "\n:" << p.name().toStdString() << " not in\n"
                                                   << mestre.toStdString();
        }
    }
}

// A receivable cost-centre line never carries a works number or a reimbursable mark; on the payable
// side the works number, or under the customisation the reimbursable mark in its place.
TEST_F(ConjuntosNoBanco, CentrosDeCusto)
{
    // The sides use different keys, 1 for the receivable and 2 for the payable, so a statement
    // that read the other side's table would find no row.
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO DOCREC (NUMINT) VALUES (1)"));
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) VALUES (1, '01', '1', 10), (1, '02', '1', 5)"));
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO DOCPAG (NUMINT) VALUES (2)"));
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, Obra, Reembolsavel) VALUES (2, '01', '1', 10, 7, 'S')"));

    struct Caso {
        Lado lado;
        bool pc28;
        int numint;
        const char *comCampo;
        const char *semCampo;
    };
    // The cases differ in the customisation alone, and the two fields change places: the one that
    // must be present in the first must be absent in the second.
    const Caso casos[] = {{Lado::Pagar, false, 2, "Obra", "Reembolsavel"}, {Lado::Pagar, true, 2, "Reembolsavel", "Obra"}};
    for (bool pc28 : {false, true}) {
        CondicoesDosConjuntos c;
        c.PersonalizacaoCliente28 = pc28;
        const auto conjuntos = ConjuntosDoEditor(14, Lado::Receber, c);
        auto ds = std::make_unique<db::Dataset>(QStringLiteral("cc"));
        ds->setConnection(&ModuloDados->Empresa);
        ds->setSql(Buscar(conjuntos, "qryDocpagcc")->Sql);
        ds->paramByName(QStringLiteral("NUMINT")).setValue(1);
        ds->open();
        // The component keeps its payable name but must find the two receivable lines, 10 and 5.
        // Both fields then have to exist in the result, Obra null and Reembolsavel 'N', with the
        // customisation on or off.
        EXPECT_EQ(ds->recordCount(), 2);
        for (ds->first(); !ds->eof(); ds->next()) {
            EXPECT_TRUE(ds->fieldByName(QStringLiteral("Obra")).value().isNull());
            EXPECT_EQ(ds->fieldByName(QStringLiteral("Reembolsavel")).value().toString(), QStringLiteral("N"));
        }
    }
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.comCampo);
        CondicoesDosConjuntos c;
        c.PersonalizacaoCliente28 = k.pc28;
        const auto conjuntos = ConjuntosDoEditor(4, k.lado, c);
        // Both components are bound by hand to 2 and must find the same DOCPAGCC line, so the
        // document's own lines and those of its linked payable follow one rule for the fields.
        for (const char *componente : {"qryDocpagcc", "qryIRRFcc"}) {
            auto ds = std::make_unique<db::Dataset>(QStringLiteral("cc"));
            ds->setConnection(&ModuloDados->Empresa);
            ds->setSql(Buscar(conjuntos, componente)->Sql);
            ds->paramByName(QStringLiteral("NUMINT")).setValue(k.numint);
            ds->open();
            ASSERT_EQ(ds->recordCount(), 1) << componente;
            EXPECT_TRUE(ds->findField(QString::fromLatin1(k.comCampo))) << componente;
            EXPECT_FALSE(ds->findField(QString::fromLatin1(k.semCampo))) << componente;
        }
    }
}

} // namespace conjuntosdoeditor_teste
