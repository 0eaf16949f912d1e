/*
 * Bills a romaneio supplier by supplier and undoes such billing. GerarDocumentosDoRomaneio checks
 * the dialog's data, loads the header and the unbilled items into a Romaneio, and has
 * RatearFreteDoRomaneio split the freight. For a supplier with pending items it then fills an
 * editor through conhecimento or notaDeServico, both of which end in gravar, and hands the
 * resulting NUMINT to VincularAoDocumento. Documents and links share one transaction, so an
 * exception before the commit leaves neither. The undo runs the other way: RecusaDoEstorno is
 * asked first, then the links are cleared, then the document is deleted.
 */
#include "CTE/frete/geracao/GeracaoDoRomaneio.h"

#include "CTE/frete/calculo/CalculoDoFrete.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/TransporteDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "Sf/editor/ConjuntosAbertos.h"

#include <map>
#include <memory>

namespace frete {

std::function<void(TEdicaoDocFinanceiro &)> AntesDeGravarDocumentoDoRomaneio;

namespace {

// A row copied out of its query, so it stays usable after the dataset is gone. A column that is
// not there reads as an invalid QVariant, which converts to 0 or to empty text. Lookup is
// case-sensitive: the name asked for must be spelled as the dataset reports it.
struct Linha {
    QVariantMap valores;
    QVariant operator[](const char *coluna) const { return valores.value(QString::fromUtf8(coluna)); }
};

// Reads the query to its end into memory and lets the dataset go on return, so callers can run
// other statements while walking the rows. No match gives an empty vector, not an error; callers
// test for it.
std::vector<Linha> linhas(db::Connection &c, const QString &sql, db::NamedValues valores)
{
    db::Dataset d(QStringLiteral("qryFrete"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[n, v] : valores)
        d.paramByName(QString::fromUtf8(n)).setValue(v);
    d.open();
    std::vector<Linha> r;
    for (d.first(); !d.eof(); d.next()) {
        Linha l;
        for (int i = 0; i < d.fieldCount(); ++i)
            l.valores.insert(d.field(i).fieldName(), d.field(i).value());
        r.push_back(std::move(l));
    }
    return r;
}

// Enters edit mode only when the record is not being edited yet, so a run of calls fills one open
// record. Nothing is posted here: that is left to the caller or to the editor's save.
void por(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(v);
}

// A person number below 1 becomes null, so the document's field is written empty instead of
// pointing to person 0. A null input converts to 0 and takes the same way; 57 passes unchanged.
QVariant pessoa(const QVariant &numero)
{
    return numero.toLongLong() < 1 ? QVariant() : numero;
}

// Id and Fornecedor are converted once, for matching items to suppliers and linking them; Dados
// keeps the whole row for the origin documents.
struct ItemPendente {
    qint64 Id = 0, Fornecedor = 0;
    Linha Dados;
};

// What one run knows about the romaneio. GerarDocumentosDoRomaneio fills it before the first
// document, and the functions that fill documents get it const, so the documents of a run start
// from the same data.
struct Romaneio {
    qint64 Numero = 0;
    Linha Dados;
    QString EstadoDoCliente;
    std::vector<ItemPendente> Pendentes;
    QString Especie, OrdemDeColeta;
};

// The goods and the collection order the documents carry: from the first pending item on, the
// last order seen and material met, stopping at the first item that has both.
void especieEOrdem(Romaneio &r)
{
    // With items ("", order 10), ("Soja", no order), ("Milho", order 12) the first sets order 10,
    // the second sets Soja and blanks the order, and the third sets Milho and 12 and stops the
    // loop. The material keeps its last non-blank value, while the order is overwritten by each
    // item visited.
    for (const ItemPendente &i : r.Pendentes) {
        const QString material = i.Dados["Material"].toString().trimmed();
        r.OrdemDeColeta = i.Dados["OrdemColeta"].toString();
        if (!material.isEmpty())
            r.Especie = i.Dados["Material"].toString();
        if (!material.isEmpty() && !r.OrdemDeColeta.trimmed().isEmpty())
            break;
    }
}

// Leaves the editor's child set with exactly one row, which carries the whole value on one
// account. Existing rows are removed first; otherwise their values would add to this one.
void linhaUnica(TEdicaoDocFinanceiro &e, const char *conjunto, const char *coluna, const QVariant &conta, const QVariant &valor)
{
    db::Dataset *d = e.Conjunto(QString::fromUtf8(conjunto));
    if (!d)
        throw EErro(QStringLiteral("Erro ao gerar documento"));
    sf::RemoverTodasAsLinhas(*d);
    d->append();
    por(*d, coluna, conta);
    por(*d, "VALOR", valor);
    d->post();
}

// Builds an editor for a run: kind 21 for the transport document, 1 for the service invoice. The
// caller owns it and reuses it for later suppliers, so what is set here holds for all of that
// editor's documents.
std::unique_ptr<TEdicaoDocFinanceiro> editorDo(int tipo)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QStringLiteral("DOCREC"));
    if (e->NaoInicializado())
        throw EErro(QStringLiteral("Erro ao gerar documento"));
    // GerarDocumentosDoRomaneio has opened the transaction before it asks for an editor, so the
    // save has to take part in that one.
    e->EmTransacaoExterna = true;
    // each document is dropped for the next one as soon as it is saved, and the editor with the run
    e->ReleituraAposGravar = false;
    // never shown: its controls need not follow every field the documents fill
    e->SuspenderControles();
    return e;
}

// The value the document carries: the editor's own rule for a transport document multiplies
// the unit freight by the weight, so the value is set once the weight is in.
void valorDoDocumento(TEdicaoDocFinanceiro &e, double valor)
{
    db::Dataset &m = e.TabelaEdicao;
    // The earlier mode is put back after the two writes instead of forcing it on, so the function
    // can be called whatever the editor's mode was.
    const bool interativo = e.Interativo;
    e.Interativo = false;
    por(m, "VALORLCTO", valor);
    por(m, "VALOR", valor);
    e.Interativo = interativo;
}

// Saves and turns the editor's answer into a key or an exception. The text "abort" gives EAbort,
// any other text gives EErro with `sufixo` telling which kind of document failed, and an empty
// text without a positive key is an error too. A caller that gets a value back therefore holds a
// NUMINT above 0.
qint64 gravar(TEdicaoDocFinanceiro &e, const char *sufixo)
{
    if (AntesDeGravarDocumentoDoRomaneio)
        AntesDeGravarDocumentoDoRomaneio(e);
    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);
    // a check that ended the save silently ends the run, not an error with "abort" for text
    if (mensagem == QLatin1String("abort"))
        throw EAbort();
    if (!mensagem.isEmpty())
        throw EErro(mensagem + QString::fromUtf8(sufixo));
    if (chave <= 0)
        throw EErro(QStringLiteral("Erro ao gerar documento") + QString::fromUtf8(sufixo));
    return chave;
}

// Null columns convert to empty text, so the " - Vestrol: " label is present even when there is
// nothing to put after it.
QString observacaoDoRomaneio(const Romaneio &r)
{
    return r.Dados["Observações"].toString() + QStringLiteral(" - Vestrol: ") + r.Dados["Vestrol"].toString();
}

// Fills and saves the transport document of one supplier. The order of the writes matters near the
// end: the weight makes the editor recalculate, so the due date and the value are written after
// it, and the account rows take that same value.
qint64 conhecimento(TEdicaoDocFinanceiro &e, const Romaneio &r, const DadosDaGeracaoDoRomaneio &dados, const Linha &fornecedor, double valor)
{
    // Code 3 swaps the two ends. With client 10 and supplier 20, it gives REMETENTE 10 and
    // DESTINAT 20; any other code gives REMETENTE 20 and DESTINAT 10. CLIENTE is 10 in both cases.
    const bool inverte = r.Dados["RespFrete"].toString().trimmed() == u"3";
    const QVariant cliente = r.Dados["Cliente"], doFornecedor = fornecedor["Fornecedor"];
    // Set anew for each document because the editor is reused. The fields below are filled in this
    // mode; valorDoDocumento leaves it for the final values.
    e.Interativo = true;
    e.AbrirNovoregistro();
    db::Dataset &m = e.TabelaEdicao;
    por(m, "DATAEMI", r.Dados["Embarque"]);
    por(m, "LOCAL", dados.Local);
    por(m, "DESTINAT", pessoa(inverte ? doFornecedor : cliente));
    por(m, "CODDOC", dados.DocumentoCT);
    por(m, "SERDOC", dados.SerieCT);
    por(m, "CODFIS", dados.CFOP);
    por(m, "DATSAI", r.Dados["Embarque"]);
    por(m, "REMETENTE", pessoa(inverte ? cliente : doFornecedor));
    por(m, "LOCLIMITE", dados.CalculadoAte);
    por(m, "RespFreteCtr", r.Dados["RespFrete"]);
    por(m, "CLIENTE", pessoa(cliente));
    // The unit freight gets the supplier's whole share. Under the editor's multiplication a share
    // of 500 with weight 2 would come to 1000, which valorDoDocumento later replaces with 500.
    por(m, "VALUNITRP", valor);
    por(m, "DATAVENC", dados.Vencimento.startOfDay());
    por(m, "MARCA", r.Dados["TipoVeiculo"].toString().left(20));
    por(m, "UFPLACA", r.Dados["UFPlaca"]);
    por(m, "PLACA", r.Dados["Placa"].toString().left(8));
    por(m, "MOTORISTA", r.Dados["Motorista"]);
    // With no material found, the field keeps whatever the new record gave it.
    if (!r.Especie.isEmpty())
        por(m, "ESPECIE", r.Especie.left(20));
    por(m, "QTDETRP", fornecedor["Volume"]);
    por(m, "SITPGTO", QStringLiteral("P"));
    por(m, "OBSERVACAO", observacaoDoRomaneio(r) + QStringLiteral(" - Ordem de coleta: ") + r.OrdemDeColeta);
    db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
    if (!origens)
        throw EErro(QStringLiteral("Erro ao gerar documento (CT)"));
    if (!origens->isActive())
        origens->open();
    // The origin rows are this supplier's unbilled items. Items billed earlier were never loaded
    // into Pendentes, so they do not appear a second time.
    for (const ItemPendente &i : r.Pendentes) {
        if (i.Fornecedor != doFornecedor.toLongLong())
            continue;
        // The two sf calls bracket the row: the first runs on the appended row before its fields
        // are filled, the second after the post, when the row is complete.
        origens->append();
        sf::ExecutarAntesDeAlterarDocori(e);
        por(*origens, "CODDOC", i.Dados["Coddoc"]);
        por(*origens, "NUMDOC", i.Dados["Numdoc"]);
        por(*origens, "SERDOC", i.Dados["Serdoc"]);
        por(*origens, "VALOR", i.Dados["Valor"]);
        por(*origens, "DATAEMI", i.Dados["Dataemi"]);
        origens->post();
        sf::ExecutarDepoisDeAlterarDocori(e);
    }
    por(m, "PESOLIQ", fornecedor["Peso"]);
    // the weight makes the editor work the instalments out again from the issue date: the due
    // date asked for is set once more after it
    por(m, "DATAVENC", dados.Vencimento.startOfDay());
    // Has to stay below the weight, and passes the same `valor` that the two account rows receive
    // next.
    valorDoDocumento(e, valor);
    linhaUnica(e, "qryDocpagev", "CONTAEV", r.Dados["Categoria"], valor);
    linhaUnica(e, "qryDocpagcc", "CONTACC", dados.CentroDeCusto, valor);
    return gravar(e, " (CT)");
}

// Fills and saves the service invoice of one supplier. It has no origin rows and no weight: the
// value comes in through a single item, and the supplier is named in the observation.
qint64 notaDeServico(TEdicaoDocFinanceiro &e, const Romaneio &r, const DadosDaGeracaoDoRomaneio &dados, const Linha &fornecedor, double valor)
{
    e.Interativo = true;
    e.AbrirNovoregistro();
    db::Dataset &m = e.TabelaEdicao;
    por(m, "DATAEMI", r.Dados["Embarque"]);
    por(m, "LOCAL", dados.Local);
    por(m, "CLIENTE", pessoa(r.Dados["Cliente"]));
    por(m, "CODDOC", dados.DocumentoNFS);
    por(m, "SERDOC", dados.SerieNFS);
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens)
        throw EErro(QStringLiteral("Erro ao gerar documento (NFS)"));
    if (!itens->isActive())
        itens->open();
    // Quantity 1 at the supplier's share makes the item worth the share itself, for example 1 x
    // 350.00.
    e.AlterarItemDoDocumento(true, [&](db::Dataset &d) {
        por(d, "NUMREF", dados.Servico);
        por(d, "QTDE", 1);
        por(d, "VALOR", valor);
    });
    por(m, "DATAVENC", dados.Vencimento.startOfDay());
    por(m, "SITPGTO", QStringLiteral("P"));
    por(m, "OBSERVACAO", observacaoDoRomaneio(r) + QStringLiteral(" - Fornecedor: ") + fornecedor["Fornecedor"].toString()
                             + QStringLiteral(" - ") + fornecedor["NomeFornecedor"].toString());
    // The total is read back once the item is in, so the account rows carry what the document
    // holds and not the amount that was asked for.
    const QVariant total = m.fieldByName(QStringLiteral("VALORLCTO")).value();
    linhaUnica(e, "qryDocpagev", "CONTAEV", r.Dados["Categoria"], total);
    linhaUnica(e, "qryDocpagcc", "CONTACC", dados.CentroDeCusto, total);
    return gravar(e, " (NFS)");
}

} // namespace

QString RecusaDosDadosDaGeracao(const DadosDaGeracaoDoRomaneio &d)
{
    // The fields of both kinds are required together, because which kind a supplier gets is
    // decided later, from the cities. Text made only of blanks counts as missing, and a service
    // number must be above 0.
    if (d.Local.trimmed().isEmpty() || d.CFOP.trimmed().isEmpty() || !d.Vencimento.isValid() || d.Servico <= 0
        || d.CentroDeCusto.trimmed().isEmpty())
        return QString::fromUtf8("Local, CFOP, data de vencimento, serviço e centro de custo devem ser informados");
    return QString();
}

// The "Numint is null" condition does the test and the write in one statement, so two workstations
// cannot both link the same item. Table and column names go into the SQL text, as names cannot be
// bound as parameters; the item and the NUMINT are bound.
void VincularAoDocumento(db::Connection &empresa, const QString &tabela, const QString &colunaDoItem, const std::vector<qint64> &itens,
                         qint64 numint)
{
    for (qint64 item : itens) {
        const int n = empresa.execute(QStringLiteral("update %1 set Numint = :Numint where %2 = :Item and Numint is null").arg(tabela, colunaDoItem),
                                      db::namedParams({{"Numint", numint}, {"Item", item}}));
        if (n == 1)
            continue;
        // The update did not hit exactly one row, so the item is read again to tell the reason: no
        // row means it is gone, otherwise the message names the document found. For item 7 linked
        // to 120 it reads "O item 7 já foi faturado no documento 120". Links made earlier in the
        // loop are left to the caller's rollback.
        const QVariantList outro =
            db::firstRow(empresa, QStringLiteral("select Numint from %1 where %2 = :Item").arg(tabela, colunaDoItem), {{"Item", item}});
        if (outro.isEmpty())
            throw EErro(QString::fromUtf8("O item %1 não existe mais").arg(item));
        throw EErro(QString::fromUtf8("O item %1 já foi faturado no documento %2").arg(item).arg(outro.value(0).toLongLong()));
    }
}

std::vector<DocumentoGerado> GerarDocumentosDoRomaneio(qint64 numero, const DadosDaGeracaoDoRomaneio &dados, const AposCadaDocumento &aposCada)
{
    // Refused before the database is touched.
    if (const QString recusa = RecusaDosDadosDaGeracao(dados); !recusa.isEmpty())
        throw EErro(recusa);
    db::Connection &empresa = ModuloDados->Empresa;
    Romaneio r;
    r.Numero = numero;
    const std::vector<Linha> cabecalho = linhas(
        empresa,
        QString::fromUtf8("select Cliente, Embarque, TipoVeiculo, Motorista, UFPlaca, Placa, Vestrol, coalesce(ValorFrete, 0) as ValorFrete, "
                          "coalesce(AdValoren, 0) as AdValoren, Categoria, RateioFrete, RespFrete, [Observações] from Romaneio where Numrom = :R"),
        {{"R", numero}});
    if (cabecalho.empty())
        throw EErro(QStringLiteral("O romaneio %1 não foi encontrado").arg(numero));
    r.Dados = cabecalho.front();
    const std::vector<Linha> cliente =
        linhas(empresa, QStringLiteral("select ESTADO from CADASTRO where NUMCAD = :C"), {{"C", r.Dados["Cliente"]}});
    // A client without a CADASTRO row gives an empty state, which is passed on to
    // AliquotaDoFornecedor as it is.
    r.EstadoDoCliente = cliente.empty() ? QString() : cliente.front()["ESTADO"].toString();

    // From here on an exception leaves without reaching the commit at the end. The pending items
    // are read inside the transaction, the header and the client's state before it.
    db::TransactionGuard transacao(empresa);
    for (const Linha &l : linhas(empresa,
                                 QStringLiteral("select ID, Fornecedor, Coddoc, Numdoc, Serdoc, Dataemi, Valor, Material, OrdemColeta "
                                                "from Romaneioit where Romaneio = :R and NUMINT is null order by Fornecedor, ID"),
                                 {{"R", numero}}))
        r.Pendentes.push_back({l["ID"].toLongLong(), l["Fornecedor"].toLongLong(), l});
    // A romaneio whose items are all billed stops here, so running it twice creates no second set
    // of documents.
    if (r.Pendentes.empty())
        throw EErro(QString::fromUtf8("Não foi selecionado nenhum romaneio para a geração de documento"));
    especieEOrdem(r);

    // every supplier of the romaneio, billed or not, takes part in the split
    const std::vector<Linha> fornecedores = linhas(
        empresa,
        QStringLiteral("select i.Fornecedor, coalesce(sum(i.Peso), 0) as Peso, coalesce(sum(i.Volume), 0) as Volume, "
                       "coalesce(sum(i.Valor), 0) as Valor, sum(case when i.NUMINT is null then 1 else 0 end) as Pendentes, "
                       "max(c.NOMECAD) as NomeFornecedor, max(c.CIDADE) as CidadeFornecedor, max(c.ESTADO) as Estado, "
                       "max(e.ICMS) as ICMS, max(e.ICMSI) as ICMSI "
                       "from Romaneioit i left join CADASTRO c on c.NUMCAD = i.Fornecedor left join Estados e on e.Estado = c.ESTADO "
                       "where i.Romaneio = :R group by i.Fornecedor order by i.Fornecedor"),
        {{"R", numero}});
    // The split works on the whole freight and on sums over all of a supplier's items, so a later
    // run for the suppliers left over starts from the same shares.
    RomaneioParaRateio rateio{r.Dados["ValorFrete"].toDouble(), r.Dados["AdValoren"].toDouble(), r.Dados["RateioFrete"].toString()};
    std::vector<FornecedorDoRomaneio> partes;
    // One entry per supplier, in the order of `fornecedores`, because the shares are read back by
    // index. With suppliers 5, 8 and 9, and 8 already billed, the loop below skips index 1 and
    // still finds the share of 9 at index 2; leaving 8 out here would shift it.
    for (const Linha &f : fornecedores)
        partes.push_back({f["Fornecedor"].toLongLong(), f["Peso"].toDouble(), f["Valor"].toDouble(),
                          AliquotaDoFornecedor(f["Estado"].toString(), r.EstadoDoCliente, f["ICMS"], f["ICMSI"])});
    const std::vector<ValorDoFornecedor> valores = RatearFreteDoRomaneio(rateio, partes);

    QString cidadeDaFilial;
    // The branch's city is looked up only in this case. Otherwise it stays empty and all suppliers
    // get transport documents.
    const bool clientePaga = r.Dados["RespFrete"].toString().trimmed() == u"3";
    if (clientePaga) {
        const std::vector<Linha> c = linhas(
            empresa, QStringLiteral("select coalesce(f.CIDADE, '') as Cidade from LOCAL l join FILIAL f on f.FILIAL = l.FILIAL where l.LOCAL = :L"),
            {{"L", dados.Local}});
        cidadeDaFilial = c.empty() ? QString() : c.front()["Cidade"].toString().trimmed();
    }

    // Each editor is created when the first document of its kind comes up and then reused, so a
    // run without service invoices never builds the second one.
    std::unique_ptr<TEdicaoDocFinanceiro> editorCT, editorNFS;
    std::vector<DocumentoGerado> gerados;
    for (std::size_t k = 0; k < fornecedores.size(); ++k) {
        const Linha &f = fornecedores[k];
        if (f["Pendentes"].toLongLong() == 0)
            continue;
        DocumentoGerado g;
        g.Fornecedor = f["Fornecedor"].toLongLong();
        g.Valor = valores[k].Valor;
        // An empty branch city is ruled out first, since it would equal the city of a supplier
        // that has none. Blanks at the ends and letter case are ignored, so "Santos " matches
        // "SANTOS", but accents count: "São Paulo" and "SAO PAULO" differ.
        g.NotaDeServico = clientePaga && !cidadeDaFilial.isEmpty()
                          && cidadeDaFilial.compare(f["CidadeFornecedor"].toString().trimmed(), Qt::CaseInsensitive) == 0;
        if (g.NotaDeServico) {
            if (!editorNFS)
                editorNFS = editorDo(1);
            g.Numint = notaDeServico(*editorNFS, r, dados, f, g.Valor);
        } else {
            if (!editorCT)
                editorCT = editorDo(21);
            g.Numint = conhecimento(*editorCT, r, dados, f, g.Valor);
        }
        // The ids come from the list read at the start of the run; VincularAoDocumento finds out
        // whether each one is still unbilled.
        std::vector<qint64> itens;
        for (const ItemPendente &i : r.Pendentes)
            if (i.Fornecedor == g.Fornecedor)
                itens.push_back(i.Id);
        VincularAoDocumento(empresa, QStringLiteral("Romaneioit"), QStringLiteral("ID"), itens, g.Numint);
        gerados.push_back(g);
        // Leaves the loop, not the function, so the commit below still runs. The callback is told
        // before that commit: if it answers true and a later supplier fails, the document it was
        // told of is rolled back as well.
        if (aposCada && !aposCada(g))
            break;
    }
    transacao.commit();
    return gerados;
}

int FornecedoresPendentes(db::Connection &empresa, qint64 romaneio)
{
    // Counts suppliers, not items: three pending items of supplier 5 and one of supplier 8 give 2.
    const QVariantList n = db::firstRow(
        empresa, QStringLiteral("select count(distinct Fornecedor) from Romaneioit where Romaneio = :R and NUMINT is null"), {{"R", romaneio}});
    return n.isEmpty() ? 0 : n.value(0).toInt();
}

QString RecusaDoEstorno(db::Connection &empresa, qint64 numint)
{
    const QVariantList nota = db::firstRow(
        empresa,
        QStringLiteral("select coalesce(l.StatusInterno, '0') from DOCREC d join LoteEnvioNFE l on l.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
                       "where d.NUMINT = :N"),
        {{"N", numint}});
    // A document without a row in LoteEnvioNFE gives empty text. The comparison below is between
    // texts, and empty text sorts before "4", so it passes; of the single digits, 4 to 8 are
    // refused.
    const QString status = nota.isEmpty() ? QString() : nota.value(0).toString().trimmed();
    if (status >= u"4" && status <= u"8")
        return QString::fromUtf8("O documento %1 não pode ser estornado: seu documento eletrônico já foi enviado ou tem resultado da autoridade")
            .arg(numint);
    // The two counts are added, so one settled mark is enough to refuse, whether it is on the
    // document itself or on one of its DOCRECVC rows.
    const QVariantList quitado = db::firstRow(
        empresa,
        QStringLiteral("select (select count(*) from DOCREC where NUMINT = :N and SITPGTO = 'Q') "
                       "+ (select count(*) from DOCRECVC where NUMINT = :N and SITPGTO = 'Q')"),
        {{"N", numint}});
    if (!quitado.isEmpty() && quitado.value(0).toLongLong() > 0)
        return QString::fromUtf8("O documento %1 não pode ser estornado: há vencimento quitado").arg(numint);
    return QString();
}

void EstornarDocumentos(db::Connection &empresa, const QString &tabela, const std::vector<qint64> &documentos)
{
    // One transaction for the whole list: if the third document is refused, the first two, already
    // deleted inside it, come back with their links.
    db::TransactionGuard transacao(empresa);
    for (qint64 numint : documentos) {
        if (const QString recusa = RecusaDoEstorno(empresa, numint); !recusa.isEmpty())
            throw EErro(recusa);
        // The rows are freed before the deletion, so none of them points to a document that is
        // gone. They become pending again and can be billed anew.
        empresa.execute(QStringLiteral("update %1 set Numint = null where Numint = :N").arg(tabela), db::namedParams({{"N", numint}}));
        db::Dataset proc;
        proc.setConnection(&empresa);
        proc.setProcedureName(QStringLiteral("ExcluirDocrec;1"));
        proc.params().add(db::Param(QStringLiteral("NUMINT"), db::FieldType::Integer));
        proc.paramByName(QStringLiteral("NUMINT")).setValue(numint);
        proc.execProc();
    }
    transacao.commit();
}

std::vector<qint64> DocumentosDoRomaneio(db::Connection &empresa, qint64 romaneio)
{
    std::vector<qint64> r;
    // Several items share one document, hence the distinct; unbilled items are left out.
    for (const Linha &l : linhas(empresa, QStringLiteral("select distinct NUMINT from Romaneioit where Romaneio = :R and NUMINT is not null order by NUMINT"),
                                 {{"R", romaneio}}))
        r.push_back(l["NUMINT"].toLongLong());
    return r;
}

}
