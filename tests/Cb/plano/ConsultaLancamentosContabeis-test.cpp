// The entry lookup: every entry listed once by its link (documents, instalments, bank movements),
// those typed by hand never; the composed history; the lines and the source of an entry.
#include "Cb/plano/ConsultaLancamentosContabeis.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Seeds one entry for each kind of link the tests follow, plus one with none, so the same small
// set of rows serves the listing, the lines and the source queries.
class ConsultaLancamentos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a data module there is nothing to seed, and the statements below would
        // dereference a null pointer.
        if (!ModuloDados)
            return;
        // People and document types go into the general database, the rest into the company's. The
        // queries under test run on the company connection and must still find these names.
        ModuloDados->GeralAdm.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (8, 'Cliente Oito')"));
        ModuloDados->GeralAdm.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC) values ('CHQ', 'Cheque')"));
        Adm(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('001', 'Matriz')"));
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2025-01-01')"));
        // The plan holds just these two accounts. Account 9999, used by lines further down, is
        // missing from it on purpose.
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A')"));
        // Movement 50 is the payment of the payable below and has no entry of its own; movement 51
        // is the one an entry links to directly.
        Adm(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, FAVORECIDO, HISTORICO, NUMDOC) values "
                           "(50, '2025-03-02', '1', 'CHQ', 'D', 100, 'Posto Central', 'Combustível', 4455), "
                           "(51, '2025-03-03', '1', 'CHQ', 'C', 30, 'Banco', 'Tarifa', 12)"));
        // The last column ties the payable to movement 50, which is where 'pago com Cheque 4455'
        // in its composed history comes from.
        Adm(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, CODDOC, NUMDOC, FORNECEDOR, HISTORICO, DATAEMI, NUMLANBCO) values "
                           "(900, 'Comum', 'NF', 321, 7, 'Peças', '2025-03-01', 50)"));
        Adm(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, CLIENTE, HISTORICO, DATAEMI) values "
                           "(800, 'Comum', 'NF', 654, 8, 'Serviço', '2025-03-01')"));
        // The instalment's key, 70, differs from its document's number, 800, so a query that mixes
        // the two up shows at once. It has no bank movement, so its history ends without a
        // payment.
        Adm(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, DATAPGTO) values (70, 800, '2025-04-01', 30, '2025-04-02')"));
        // 1 by the payable, 2 by the receivable's instalment, 3 by a bank movement, 4 typed by hand
        Adm(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo, ChaveDocpag, ChaveDocrecvc, ChaveDiario, DataDeInclusao) values "
                           "(1, '2025-03-01', '001', 'Provisão', 900, null, null, '2025-03-01 10:00'), "
                           "(2, '2025-04-02', '001', 'Quitação', null, 70, null, '2025-04-02 11:00'), "
                           "(3, '2025-03-03', '001', 'Bancário', null, null, 51, '2025-03-03 12:00'), "
                           "(4, '2025-03-04', '001', 'Comum', null, null, null, '2025-03-04 13:00')"));
        // The person is null in each line, so a name in the results has to come from the linked
        // document or movement. Entries 1 and 3 both have a line on 9999, to show the two
        // treatments of an account outside the plan.
        Adm(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, NUMCAD) values "
                           "(1, '3070', 'D', 100, 'Compra de peças', 1, null), (1, '1101', 'C', 100, 'Compra de peças', 1, null), "
                           "(1, '9999', 'C', 0, 'Fora do plano', 1, null), "
                           "(2, '1101', 'D', 30, 'Recebimento', 1, null), (2, '3070', 'C', 30, 'Recebimento', 1, null), "
                           "(3, '3070', 'D', 30, 'Tarifa', 1, null), (3, '9999', 'C', 30, 'Tarifa', 1, null), "
                           "(4, '3070', 'D', 5, 'À mão', 1, null), (4, '1101', 'C', 5, 'À mão', 1, null)"));
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Binds the values by name and returns each row as one string with bars between the fields,
    // nulls spelled out. The SQL is set first because the parameters are looked up in it.
    static QStringList Linhas(const QString &sql, const QVariantMap &parametros = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            d.paramByName(it.key()).setValue(it.value());
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString().trimmed());
            r << campos.join(u'|');
        }
        return r;
    }
};

} // namespace

TEST_F(ConsultaLancamentos, ListaCadaLancamentoPeloVinculoComOHistoricoComposto)
{
    // Wrapping the command as an inner query lets the test pick its columns by name and fix the
    // order by entry number.
    const QString sql = QStringLiteral("select [Lançamento], [Vínculo], ChaveDocpag, ChaveDocrecvc, ChaveDiario, [Histórico completo] from (")
                        + ctb::ComandoDaConsultaDeLancamentos() + QStringLiteral(") X order by 1");
    // The number in the link is the key that tied the entry: 900, 70 and 51. For the instalment
    // the history still quotes its document, 800, and that document's client. Three rows from four
    // entries show that number 4, which has no key, is not listed.
    EXPECT_EQ(Linhas(sql),
              (QStringList{
                  QStringLiteral("1|PgE-900|900|null|null|Provisão do documento de Conta a pagar NF N° Int.: 900 de Fornecedor Sete "
                                 "ref. a Peças pago com Cheque 4455"),
                  QStringLiteral("2|RcV-70|null|70|null|Quitação do documento de Conta a receber NF N° Int.: 800 de Cliente Oito "
                                 "ref. a Serviço"),
                  QStringLiteral("3|MvB-51|null|null|51|Lançamento bancário Cheque 12Tarifa"),
              }));
}

TEST_F(ConsultaLancamentos, PartidasEOrigemDoLancamentoSelecionado)
{
    // debits first, each side by account; a line outside its plan is left out, except for a bank
    // movement's entry, whose person is the movement's payee
    EXPECT_EQ(Linhas(ctb::ComandoDasPartidasDoLancamento(), {{QStringLiteral("Lançamento"), 1}}),
              (QStringList{QStringLiteral("DB|3070|Despesas|100|null|null|7|Fornecedor Sete|Compra de peças"),
                           QStringLiteral("CR|1101|Caixa|100|null|null|7|Fornecedor Sete|Compra de peças")}));
    // The line on 9999 stays here with a null description, while entry 1 loses its own. The person
    // has a name but no number, since the movement's payee is plain text and not a registered
    // person.
    EXPECT_EQ(Linhas(ctb::ComandoDasPartidasDoLancamento(), {{QStringLiteral("Lançamento"), 3}}),
              (QStringList{QStringLiteral("DB|3070|Despesas|30|null|null|null|Banco|Tarifa"),
                           QStringLiteral("CR|9999|null|30|null|null|null|Banco|Tarifa")}));
    // an entry typed by hand has no link, so no lines here
    EXPECT_TRUE(Linhas(ctb::ComandoDasPartidasDoLancamento(), {{QStringLiteral("Lançamento"), 4}}).isEmpty());

    // Each call binds all five keys and leaves just one of them filled, as in an entry with a
    // single link; the filled key decides which kind of source comes back.
    const auto origem = [](QVariant pag, QVariant pagvc, QVariant rec, QVariant recvc, QVariant diario) {
        return Linhas(QStringLiteral("select Tipo, NUMINT, CODDOC, NUMDOC, NUMCAD, NOMECAD, HISTORICO, NUMLAN, FAVORECIDO, "
                                     "[Histórico Lançamento bancário] from (")
                          + ctb::ComandoDaOrigemDoLancamento() + QStringLiteral(") X"),
                      {{QStringLiteral("ChaveDocpag"), pag},
                       {QStringLiteral("ChaveDocpagvc"), pagvc},
                       {QStringLiteral("ChaveDocrec"), rec},
                       {QStringLiteral("ChaveDocrecvc"), recvc},
                       {QStringLiteral("ChaveDiario"), diario}});
    };
    // A default QVariant holds no value and is bound as a null.
    const QVariant nulo;
    // The payable brings its payment along: movement 50 and its payee appear beside the document's
    // own data, but the bank history column stays null although that movement has a history.
    EXPECT_EQ(origem(900, nulo, nulo, nulo, nulo),
              QStringList{QStringLiteral("Conta a pagar|900|NF|321|7|Fornecedor Sete|Peças|50|Posto Central|null")});
    // The key is the instalment's, the data its document's: 70 leads to 800. With no bank movement
    // on the instalment, the last three columns are null.
    EXPECT_EQ(origem(nulo, nulo, nulo, 70, nulo),
              QStringList{QStringLiteral("Quitação de parcela de Conta a receber|800|NF|654|8|Cliente Oito|Serviço|null|null|null")});
    // With a movement alone the document columns are null, and its history comes in the bank
    // column instead of the document's.
    EXPECT_EQ(origem(nulo, nulo, nulo, nulo, 51),
              QStringList{QStringLiteral("Lançamento bancário|null|null|null|null|null|null|51|Banco|Tarifa")});
}
