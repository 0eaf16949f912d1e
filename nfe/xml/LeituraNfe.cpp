/*
 * Reads one stored document, output or entry, from the database and lays it out as the columns of
 * `EstadoDoConstrutor`. `LerDocumento` makes one `Leitor` per call, and `Ler` first loads the
 * document and its related rows into members, because the later steps take them from there. Those
 * steps fill `Movimento`, `Itens`, `Vencimentos`, `Referencias` and `CamposLivres`, and none of
 * them reads what another step wrote there. A missing branch, product or CFOP, or a key piece that
 * does not fit, ends the reading with `RecusaDoXml`, and the state may then be partly filled. The
 * date functions at the end turn stored values into dates and dates into the layout's text.
 */
#include "nfe/xml/LeituraNfe_p.h"

#include "nfe/xml/TabelasNfe.h"
#include "tributos/Tabelas.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "tributos/DigitoNFe.h"

#include <QHash>
#include <map>
#include <optional>
#include <set>

namespace nfe::leitura {

namespace {

using Parametros = QVariantMap;

std::vector<Registro> ler(db::Connection &c, const QString &sql, const Parametros &valores = {})
{
    return LerRegistros(c, sql, valores);
}

// The first row of the query, or nothing when there is none. Every row is still fetched, so where
// several can match it is the query's `order by` that decides which one is used.
std::optional<Registro> lerUm(db::Connection &c, const QString &sql, const Parametros &valores = {})
{
    auto l = ler(c, sql, valores);
    if (l.empty())
        return std::nullopt;
    return std::move(l.front());
}

// A source row's column, null where the row or the column is missing.
QVariant v(const Registro &r, const QString &coluna)
{
    const QVariant *x = r.Achar(coluna);
    return x ? *x : QVariant();
}
// Lets lookups be chained without a test at each link: a document with no `LOCAL` row gives a null
// `FILIAL`, which in turn finds no branch, and the caller tests just the last result.
QVariant v(const std::optional<Registro> &r, const QString &coluna) { return r ? v(*r, coluna) : QVariant(); }
// Trimmed text, empty for a missing row, a missing column, a null or a blank alike. Where null and
// blank must be told apart, the callers test `nulo(v(...))` instead.
QString t(const std::optional<Registro> &r, const QString &coluna) { return Aparar(v(r, coluna).toString()); }
QString t(const Registro &r, const QString &coluna) { return Aparar(v(r, coluna).toString()); }
Decimal n(const Registro &r, const QString &coluna) { return Decimal::DeVariant(v(r, coluna)); }
bool nulo(const QVariant &x) { return !x.isValid() || x.isNull(); }
// Compares by the same normalisation that `Registro` offers for names. The first argument is
// trimmed and the second is not, so the stored value goes first and the literal second, as the
// calls here do.
bool igual(const QString &a, const QString &b) { return Registro::Normalizar(a.trimmed()) == Registro::Normalizar(b); }
// Turns an empty text into a null column, so that a lookup that found nothing is stored as absent
// and not as a blank value.
QVariant nuloSeVazio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QString D(const Decimal &d, int casas) { return d.Texto(casas); }
// Text that is not a whole number gives 0, as does a null. The callers count on this: a `NUMDOC`
// that cannot be read becomes 0 and is refused as a key piece, and a null `ProdutoAuxiliar` reads
// as none.
qint64 inteiro(const QVariant &x) { return x.toString().trimmed().toLongLong(); }

// Reads one document for one call. It holds references to the state and the connection, so both
// must outlive it, and it keeps the rows it has looked up, so one object must not be reused after
// the data may have changed.
class Leitor {
public:
    // The connection pointer of the request is dereferenced here, so the request must carry one
    // before a `Leitor` is made.
    explicit Leitor(EstadoDoConstrutor &e) : e_(e), c_(*e.Pedido.Conexao), fuso_(e.Pedido.Fuso) {}
    void Ler();

private:
    // One row of a table by the value of one column, kept for the rest of the reading. A null or
    // blank value finds nothing without a query, which is what lets optional links be followed
    // blindly. Table and column names go straight into the SQL text and must be literals of this
    // code; the value alone is bound.
    std::optional<Registro> umPor(const QString &tabela, const QString &chave, const QVariant &valor)
    {
        if (nulo(valor) || valor.toString().trimmed().isEmpty())
            return std::nullopt;
        // The unit separator keeps the three parts apart, so a table and column cannot run
        // together into another pair's key. The value enters trimmed: "12" and "12 " share one
        // entry.
        const QString k = tabela + u'\x1f' + chave + u'\x1f' + valor.toString().trimmed();
        auto it = cache_.find(k);
        if (it != cache_.end())
            return it->second;
        auto r = lerUm(c_, QStringLiteral("select * from %1 where %2 = :V").arg(tabela, chave), {{QStringLiteral("V"), valor}});
        // A row that was not found is kept too, as an empty optional, so a broken link named by
        // many items costs one query and not one for each item.
        cache_.emplace(k, r);
        return r;
    }
    // The IBGE code of a city within a state, empty when either name is missing or the pair is not
    // in the table. The state is part of the search because cities of different states can share a
    // name.
    QString municipio(const QString &cidade, const QString &uf)
    {
        if (cidade.isEmpty() || uf.isEmpty())
            return {};
        const QString k = cidade + u'|' + uf;
        auto it = municipios_.find(k);
        if (it != municipios_.end())
            return it.value();
        // The order makes the choice the same on each run when a name is registered twice: the
        // lowest code wins.
        const auto r = lerUm(c_, QStringLiteral("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :C and UF = :U order by \"CódigoIBGE\""),
                             {{QStringLiteral("C"), cidade}, {QStringLiteral("U"), uf}});
        const QString codigo = r ? t(r, QStringLiteral("CódigoIBGE")) : QString();
        // An empty code is remembered as well, so an unknown city is not searched again.
        municipios_.insert(k, codigo);
        return codigo;
    }
    // Looked up by name and not cached, since it is needed once per document, for the recipient.
    QString pais(const QString &nome)
    {
        if (nome.isEmpty())
            return {};
        const auto r = lerUm(c_, QStringLiteral("select \"Código\" from \"País\" where Nome = :N"), {{QStringLiteral("N"), nome}});
        return r ? t(r, QStringLiteral("Código")) : QString();
    }
    // The code from the `Estados` table, whose column is tried under two spellings, with a space
    // and without. The built-in table answers when the row or the code is missing, so an
    // incomplete `Estados` table does not stop the key from being built.
    QString ibgeDoEstado(const QString &uf)
    {
        const auto r = umPor(QStringLiteral("Estados"), QStringLiteral("Estado"), uf);
        QString codigo = t(r, QStringLiteral("Código IBGE"));
        if (codigo.isEmpty())
            codigo = t(r, QStringLiteral("CódigoIBGE"));
        return codigo.isEmpty() ? CodigoIBGEDoEstado(uf) : codigo;
    }
    // The company's root: the branch's, else the first eight digits of the company's CGC.
    QString raiz(const std::optional<Registro> &filial)
    {
        const QString r = t(filial, QStringLiteral("RaizCNPJ"));
        return r.isEmpty() ? t(pempresa_, QStringLiteral("CGC")).left(8) : r;
    }
    // Year and month as a reference needs them: a date in March 2026 gives "2603". A value that is
    // not a date gives an empty text.
    QString aamm(const QVariant &data)
    {
        const QDateTime d = LerDataHora(data);
        return d.isValid() ? d.toString(QStringLiteral("yyMM")) : QString();
    }
    void lerCabecalho();
    void lerEmitente();
    void lerDestinatario();
    void lerEntrega();
    void lerImportacao();
    void lerItens();
    // The tax methods below all add columns to the same item row. Their source columns hold
    // amounts per unit for the most part, which is why the quantity is passed to each of them.
    void icmsDoItem(Registro &r, const Registro &it, const Decimal &qtde, const Decimal &valor);
    void difalDoItem(Registro &r, const Registro &it, const Decimal &qtde);
    void reformaDoItem(Registro &r, const Registro &it, const Decimal &qtde, const Decimal &valor);
    void ipiDoItem(Registro &r, const Registro &it, const std::optional<Registro> &ref, const Decimal &qtde);
    Registro item(const Registro &it, const std::optional<Registro> &ref, const std::optional<Registro> &cfop, int ordem);
    Registro itemComplementar();
    void lerReferencias();
    void lerVencimentos();
    void lerInformacoesAdicionais();
    Registro referenciaDeSaida(const Registro &doc, const QString &tabela, bool chaveDoDocumento);

    // The output of the reading and the source of the request: both sides are reached through this
    // one reference.
    EstadoDoConstrutor &e_;
    db::Connection &c_;
    QTimeZone fuso_;
    // True for an output document (`DOCREC`), false for an entry (`DOCPAG`). It picks the tables
    // and source columns, and whether some columns get a value or a null.
    bool receber_ = true;
    QString tabela_;
    // The document's own row. It is loaded at the start of `Ler` and not changed afterwards.
    Registro doc_;
    // Rows linked to the document, empty where the link leads nowhere. After the checks in `Ler`,
    // `filial_` is present for every document and `cadastro_` for an entry; the others may be
    // empty in any step.
    std::optional<Registro> local_, filial_, pempresa_, codfis_, document_, cadastro_, cliente_, fornec_;
    // The destination rows are looked up for outputs only and stay empty for an entry.
    std::optional<Registro> localDestino_, filialDestino_, contabilista_;
    // An output whose type is a transfer: its recipient is another branch, not the registered
    // person.
    bool transferencia_ = false;
    Registro &m() { return e_.Movimento; }
    std::map<QString, std::optional<Registro>> cache_;
    QHash<QString, QString> municipios_;
};

// Loads the linked rows, then runs the steps. The lookups follow the links: the document names a
// `LOCAL`, that names a `FILIAL`, and the branch names the accountant. A step placed above the
// lookups would find its rows empty and write blank columns without any error.
void Leitor::Ler()
{
    receber_ = e_.Pedido.Tabela == TabelaDoDocumento::DOCREC;
    tabela_ = receber_ ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // Refused before the first query, since no entry can become an NFC-e whatever its row says.
    if (!receber_ && e_.NFCe())
        throw RecusaDoXml(QStringLiteral("A NFC-e só é emitida de documentos de saída (o documento %1 é de entrada).").arg(e_.Pedido.Numint));
    auto doc = lerUm(c_, QStringLiteral("select * from %1 where NUMINT = :N").arg(tabela_), {{QStringLiteral("N"), e_.Pedido.Numint}});
    if (!doc)
        throw RecusaDoXml(QStringLiteral("O documento de número interno %1 não foi encontrado.").arg(e_.Pedido.Numint));
    doc_ = std::move(*doc);
    local_ = umPor(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc_, QStringLiteral("LOCAL")));
    filial_ = umPor(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local_, QStringLiteral("FILIAL")));
    // The branch gives the issuer, the state code and the CNPJ of the key, so nothing useful can
    // be read without it.
    if (!filial_)
        throw RecusaDoXml(QStringLiteral("O local \"%1\" do documento não tem filial cadastrada.").arg(t(doc_, QStringLiteral("LOCAL"))));
    e_.Filial = *filial_;
    // Read without a filter: the table is taken to hold the company in a single row, and the first
    // row is the one used.
    pempresa_ = lerUm(c_, QStringLiteral("select * from PEMPRESA"));
    codfis_ = umPor(QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), v(doc_, QStringLiteral("CODFIS")));
    document_ = umPor(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(doc_, QStringLiteral("CODDOC")));
    // The same number is the key of the person in `CADASTRO`, `CLIENTE` and `FORNEC`, so one value
    // serves the three lookups below.
    const QVariant pessoa = v(doc_, receber_ ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    cadastro_ = umPor(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), pessoa);
    // An entry must have its supplier, while an output without a registration goes on: its
    // recipient columns then come out null or blank.
    if (!receber_ && !cadastro_)
        throw RecusaDoXml(QStringLiteral("O documento de entrada %1 não tem fornecedor cadastrado.").arg(e_.Pedido.Numint));
    cliente_ = umPor(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), pessoa);
    fornec_ = umPor(QStringLiteral("FORNEC"), QStringLiteral("FORNECEDOR"), pessoa);
    // Needs both conditions: an entry of the same type still takes its recipient from the
    // registration.
    transferencia_ = receber_ && igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Transferência"));
    if (receber_) {
        localDestino_ = umPor(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc_, QStringLiteral("DESTINO")));
        filialDestino_ = umPor(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(localDestino_, QStringLiteral("FILIAL")));
    }
    contabilista_ = umPor(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(filial_, QStringLiteral("Contabilista")));

    // From here on the steps depend on the members loaded above and not on each other, so a new
    // step may go anywhere in this list.
    lerCabecalho();
    lerEmitente();
    lerDestinatario();
    lerEntrega();
    lerImportacao();
    lerReferencias();
    lerItens();
    lerVencimentos();
    lerInformacoesAdicionais();
}

// Builds the access key and the identification columns, then transport and the document's totals.
// All the pieces of the key are checked before the first of them is joined, because padding can
// lengthen a short piece but nothing here shortens a long one.
void Leitor::lerCabecalho()
{
    const PedidoDeXmlNfe &p = e_.Pedido;
    m().Definir(QStringLiteral("Tabela"), receber_ ? QStringLiteral("Saída") : QStringLiteral("Entrada"));
    m().Definir(QStringLiteral("Numint"), p.Numint);
    m().Definir(QStringLiteral("ID_DadosNFE20"), v(doc_, QStringLiteral("ID_DADOSNFE20")));
    m().Definir(QStringLiteral("DOCSAIDAESTORNADO"), v(doc_, QStringLiteral("DocSaidaEstornado")));
    m().Definir(QStringLiteral("DOCENTRADAESTORNADO"), receber_ ? v(doc_, QStringLiteral("DocEntradaEstornado")) : QVariant());
    m().Definir(QStringLiteral("OBSERVACAO"), v(doc_, QStringLiteral("OBSERVACAO")));
    m().Definir(QStringLiteral("PEDCLI"), v(doc_, QStringLiteral("PEDCLI")));

    const QString uf = t(filial_, QStringLiteral("ESTADO"));
    const QString cUF = ibgeDoEstado(uf);
    const QVariant numdoc = v(doc_, QStringLiteral("NUMDOC"));
    // The document's own number wins; the request's `Numero` is used only while `NUMDOC` is null.
    // A `NUMDOC` with text that is no number becomes 0 and is refused below.
    const QString nNF = nulo(numdoc) ? QString::number(p.Numero) : QString::number(inteiro(numdoc));
    // A blank series is series 0, which the key shows as "000".
    const QString serie = p.Serie.trimmed().isEmpty() ? QStringLiteral("0") : p.Serie.trimmed();
    // The document's internal number serves as the code of the key, so the same document gives the
    // same key each time it is generated with the same data.
    const QString cNF = QString::number(p.Numint);
    // The request's emission moment comes before the stored date. The key, `DataEmi` and `dhEmi`
    // all use this one value and so agree with each other.
    const QDateTime emissao = p.Emissao.isValid() ? p.Emissao : LerDataHora(v(doc_, QStringLiteral("DATAEMI")));
    const QString cnpj = raiz(filial_) + t(filial_, QStringLiteral("ESTAB"));
    const QString modelo = QString::number(p.Modelo);

    // The key's pieces: a piece that does not fit is the operator's to mend, never a short key.
    if (serie.size() > 3 || !std::all_of(serie.begin(), serie.end(), [](QChar c) { return c.isDigit(); }))
        throw RecusaDoXml(QStringLiteral("A série \"%1\" do documento não cabe na chave de acesso (até 3 dígitos).").arg(serie));
    // The size and the sign are both needed: the size keeps the number within nine digits, and the
    // second test turns away zero, negatives and text that did not convert.
    if (nNF.size() > 9 || inteiro(nNF) <= 0)
        throw RecusaDoXml(QStringLiteral("O número %1 do documento não cabe na chave de acesso (de 1 a 9 dígitos).").arg(nNF));
    if (cNF.size() > 8 || p.Numint <= 0)
        throw RecusaDoXml(QStringLiteral("O número interno %1 do documento não cabe na chave de acesso (até 8 dígitos).").arg(cNF));
    // The code has a fixed width of two and is not padded, so a missing one would shift all the
    // digits that follow it.
    if (cUF.size() != 2)
        throw RecusaDoXml(QStringLiteral("O estado \"%1\" da filial não tem código IBGE.").arg(uf));
    if (!emissao.isValid())
        throw RecusaDoXml(QStringLiteral("O documento não tem data de emissão."));
    // An issuer known by an 11-digit CPF is filled to the 14 places of a CNPJ with three zeros.
    // Any other length is refused just below.
    const QString emitente = cnpj.size() == 11 ? QStringLiteral("000") + cnpj : cnpj;
    if (emitente.size() != 14)
        throw RecusaDoXml(QStringLiteral("O CNPJ \"%1\" da filial não tem 14 dígitos.").arg(cnpj));
    if (p.TipoEmissao.size() != 1 || !p.TipoEmissao[0].isDigit())
        throw RecusaDoXml(QStringLiteral("O tipo de emissão \"%1\" não é válido.").arg(p.TipoEmissao));
    // The widths are 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43. For state 35, March 2026, model 55,
    // series 1, number 123, emission type 1 and internal number 4567, the key is "35", "2603", the
    // 14 digits of the issuer, "55", "001", "000000123", "1" and "00004567".
    const QString chave = cUF + emissao.toString(QStringLiteral("yyMM")) + emitente + modelo.rightJustified(2, u'0')
                          + serie.rightJustified(3, u'0') + nNF.rightJustified(9, u'0') + p.TipoEmissao
                          + cNF.rightJustified(8, u'0');
    // The checks above look at the length of the issuer's CNPJ but not at its characters. A
    // negative digit is how the calculation reports a character it cannot use.
    const int dv = CalculaDigitoNFe(chave);
    if (dv < 0)
        throw RecusaDoXml(QStringLiteral("A chave de acesso \"%1\" tem caracteres que não são dígitos.").arg(chave));
    // Stored with 43 digits, without the check digit. Who needs the full 44 must append `cDV`.
    m().Definir(QStringLiteral("Chave"), chave);
    m().Definir(QStringLiteral("cDV"), QString::number(dv));
    m().Definir(QStringLiteral("NUMDOC"), nNF);
    m().Definir(QStringLiteral("cUF"), cUF);
    m().Definir(QStringLiteral("cNF"), cNF.rightJustified(8, u'0'));
    QString natOp = t(doc_, QStringLiteral("NaturezaOperação"));
    // The document's own wording of the operation comes first, then the description of its CFOP;
    // either is cut to 60 characters.
    if (natOp.isEmpty())
        natOp = t(codfis_, QStringLiteral("DESCCOD"));
    m().Definir(QStringLiteral("natOp"), natOp.left(60));
    m().Definir(QStringLiteral("serie"), serie);
    m().Definir(QStringLiteral("nNF"), nNF);
    m().Definir(QStringLiteral("DataEmi"), emissao);
    m().Definir(QStringLiteral("dhEmi"), DataHoraNoLeiaute(emissao, fuso_));
    const QDateTime saida = LerDataHora(v(doc_, receber_ ? QStringLiteral("DATSAI") : QStringLiteral("DATENT")));
    // A document without an exit or entry date gets a null here, not an empty text.
    m().Definir(QStringLiteral("dhSaiEnt"), nuloSeVazio(DataHoraNoLeiaute(saida, fuso_)));
    // The NFC-e moment takes its date from the emission and its time from the exit. An emission on
    // 5 March with an exit stamped 14:30 gives 5 March, 14:30. It is null for an entry or without
    // an exit date.
    m().Definir(QStringLiteral("dhEmiNFCe"), receber_ && saida.isValid()
                                               ? QVariant(DataHoraNoLeiaute(QDateTime(emissao.date(), saida.time()), fuso_))
                                               : QVariant());
    const QString tipo = t(doc_, QStringLiteral("Tipo"));
    m().Definir(QStringLiteral("TipoArmazenado"), tipo);
    // "1" marks an output and "0" an entry. A return (`Retorno`) is stored among the outputs but
    // goes out as an entry.
    m().Definir(QStringLiteral("tpNF"), receber_ && !igual(tipo, QStringLiteral("Retorno")) ? QStringLiteral("1") : QStringLiteral("0"));
    const QString cfop = t(doc_, QStringLiteral("CODFIS"));
    m().Definir(QStringLiteral("CFOP"), cfop);
    m().Definir(QStringLiteral("idDest"), IdDest(cfop));
    m().Definir(QStringLiteral("cMunFG"), municipio(t(filial_, QStringLiteral("CIDADE")), uf));
    m().Definir(QStringLiteral("tpImp"), t(filial_, QStringLiteral("TipoImpressãoDANFE")));
    // The branch keeps one environment for NFC-e and another for NF-e, so one model can be in
    // tests while the other is in production.
    m().Definir(QStringLiteral("tpAmb"), t(filial_, e_.NFCe() ? QStringLiteral("AmbienteNFCe") : QStringLiteral("AmbienteNFe20")));
    // The link to a reversed output exists in both tables, the link to a reversed entry is read
    // for outputs only. Both feed the choice of `finNFe`.
    const bool saidaEstornada = !nulo(v(doc_, QStringLiteral("DocSaidaEstornado")));
    const bool entradaEstornada = receber_ && !nulo(v(doc_, QStringLiteral("DocEntradaEstornado")));
    m().Definir(QStringLiteral("finNFe"), FinNFe(receber_, tipo, int(inteiro(v(doc_, QStringLiteral("FinNfe")))), cfop,
                                                  saidaEstornada, entradaEstornada));
    const QString indFinal = t(doc_, QStringLiteral("indFinal"));
    m().Definir(QStringLiteral("indFinal"), indFinal.isEmpty() ? QStringLiteral("0") : indFinal);
    const QString indPres = t(doc_, QStringLiteral("IndPres"));
    m().Definir(QStringLiteral("indPres"), indPres.isEmpty() ? QStringLiteral("9") : indPres);

    // The document's expenses, for the product group.
    m().Definir(QStringLiteral("AliquotaICMSDespesas"), n(doc_, QStringLiteral("ALIQICMS")).Texto(4));
    // Transport: the carrier is the registration the document names.
    {
        const auto transp = umPor(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc_, QStringLiteral("TRANSPORTE")));
        // The same carrier number is looked up in two tables: `CADASTRO` gives the name and
        // address, `TRANSPORTADORA` gives the plate.
        const auto transportadora = umPor(QStringLiteral("TRANSPORTADORA"), QStringLiteral("Transportadora"), v(doc_, QStringLiteral("TRANSPORTE")));
        m().Definir(QStringLiteral("modFrete"), t(doc_, QStringLiteral("RESPFRETE")));
        m().Definir(QStringLiteral("CNPJTransp"), v(transp, QStringLiteral("CGCCPF")));
        m().Definir(QStringLiteral("IETransp"), v(transp, QStringLiteral("INSCEST")));
        m().Definir(QStringLiteral("xNomeTransp"), t(transp, QStringLiteral("NOMECAD")));
        // Street, number and complement become one line: "Rua A", "10" and "Sala 2" give "Rua A,
        // 10 Sala 2". The comma is added only after a street, so a carrier without one does not
        // start with it.
        QString endereco = t(transp, QStringLiteral("ENDERECO"));
        if (!endereco.isEmpty())
            endereco += QStringLiteral(", ");
        endereco += t(transp, QStringLiteral("NUMERO"));
        if (!t(transp, QStringLiteral("COMPLEMENTO")).isEmpty())
            endereco += u' ' + t(transp, QStringLiteral("COMPLEMENTO"));
        m().Definir(QStringLiteral("xEnder"), Aparar(endereco));
        m().Definir(QStringLiteral("xMunTransp"), v(transp, QStringLiteral("CIDADE")));
        m().Definir(QStringLiteral("UFTransp"), v(transp, QStringLiteral("ESTADO")));
        const QString placa = t(doc_, QStringLiteral("PLACA"));
        // The plate typed on the document wins over the carrier's usual one, and its state falls
        // back on the carrier's state in the same way.
        m().Definir(QStringLiteral("placa"), placa.isEmpty() ? v(transportadora, QStringLiteral("Placa")) : QVariant(placa));
        const QString ufPlaca = t(doc_, QStringLiteral("UFPLACA"));
        m().Definir(QStringLiteral("UFPlaca"), ufPlaca.isEmpty() ? v(transp, QStringLiteral("ESTADO")) : QVariant(ufPlaca));
        // Keeps a null as null and trims the rest, so a column that was filled with blanks still
        // counts as filled, as it does in the volume test below.
        const auto texto = [&](const char *c) { return nulo(v(doc_, QString::fromLatin1(c))) ? QVariant() : QVariant(t(doc_, QString::fromLatin1(c))); };
        // The weights of a volume are never empty: 0.000 when the document has none.
        const auto peso = [&](const char *c) { return QVariant(n(doc_, QString::fromLatin1(c)).Texto(3)); };
        bool volume = false;
        // One filled column is enough to have a volume, a zero quantity or weight included: the
        // test is for null, not for value.
        for (const char *c : {"QTDETRP", "ESPECIE", "NUMERO", "MARCA", "PESOLIQ", "PESOBRT"})
            volume = volume || !nulo(v(doc_, QString::fromLatin1(c)));
        m().Definir(QStringLiteral("TemVol"), volume ? QStringLiteral("S") : QStringLiteral("N"));
        // The layout counts volumes in whole numbers.
        m().Definir(QStringLiteral("qVol"), nulo(v(doc_, QStringLiteral("QTDETRP"))) ? QVariant() : QVariant(n(doc_, QStringLiteral("QTDETRP")).Arredondado(0).Texto(0)));
        m().Definir(QStringLiteral("esp"), texto("ESPECIE"));
        m().Definir(QStringLiteral("nVol"), texto("NUMERO"));
        m().Definir(QStringLiteral("marca"), texto("MARCA"));
        m().Definir(QStringLiteral("pesoL"), peso("PESOLIQ"));
        m().Definir(QStringLiteral("pesoB"), peso("PESOBRT"));
        m().Definir(QStringLiteral("Lacre"), v(doc_, QStringLiteral("Lacre")));
    }
    // The document's own totals, checked against its items (complementary notes have none).
    const bool complementar = igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Nota complementar"));
    m().Definir(QStringLiteral("TotalDosItensDoDocumento"), complementar ? QVariant() : v(doc_, QStringLiteral("TOTITENS")));
    m().Definir(QStringLiteral("DescontoDoDocumento"), complementar ? QVariant() : v(doc_, QStringLiteral("DESCINC")));
    m().Definir(QStringLiteral("BaseICMSDespInc"), n(doc_, QStringLiteral("BaseICMSDespInc")).TextoNatural());
    m().Definir(QStringLiteral("ICMSDespInc"), n(doc_, QStringLiteral("ICMSDespInc")).TextoNatural());
    // Each expense is stored twice: `Frete` with four decimals and `vFrete` with the two that the
    // layout shows. A change to one source column must reach both.
    for (const auto &[coluna, valor, texto] : {std::tuple{u"Frete", u"FRETE", u"vFrete"}, std::tuple{u"Seguro", u"SEGURO", u"vSeg"},
                                              std::tuple{u"Despesas", u"DESPESAS", u"vOutro"}}) {
        const Decimal d = n(doc_, QString::fromUtf16(valor));
        m().Definir(QString::fromUtf16(coluna), d.Texto(4));
        m().Definir(QString::fromUtf16(texto), D(d, 2));
    }
}

// Fills the issuer from the branch, and the flags that depend on the emission date and on the tax
// regime. The CNPJ is joined as in the key, from the root and the branch's `ESTAB`, but without
// the zeros added there.
void Leitor::lerEmitente()
{
    const QString uf = t(filial_, QStringLiteral("ESTADO"));
    m().Definir(QStringLiteral("CNPJ"), raiz(filial_) + t(filial_, QStringLiteral("ESTAB")));
    m().Definir(QStringLiteral("xNome"), t(filial_, QStringLiteral("DESCFIL")));
    m().Definir(QStringLiteral("xLgr"), t(filial_, QStringLiteral("ENDERECO")));
    const QString nro = t(filial_, QStringLiteral("NUMERO"));
    // "S/N" stands for a null number. A number that is present is passed on trimmed.
    m().Definir(QStringLiteral("nro"), nulo(v(filial_, QStringLiteral("NUMERO"))) ? QStringLiteral("S/N") : nro);
    m().Definir(QStringLiteral("xCpl"), t(filial_, QStringLiteral("COMPLEMENT")));
    m().Definir(QStringLiteral("xBairro"), t(filial_, QStringLiteral("BAIRRO")));
    m().Definir(QStringLiteral("cMun"), municipio(t(filial_, QStringLiteral("CIDADE")), uf));
    m().Definir(QStringLiteral("xMun"), t(filial_, QStringLiteral("CIDADE")));
    m().Definir(QStringLiteral("UF"), uf);
    m().Definir(QStringLiteral("CEP"), v(filial_, QStringLiteral("CEP")));
    m().Definir(QStringLiteral("cPais"), QStringLiteral("1058"));
    m().Definir(QStringLiteral("xPais"), QStringLiteral("Brasil"));
    m().Definir(QStringLiteral("Fone"), v(filial_, QStringLiteral("TELEFONE")));
    m().Definir(QStringLiteral("IE"), v(filial_, QStringLiteral("INCEST")));
    // The state table holds the company's own registration as a substitute taxpayer in that state,
    // so the row is found by the branch's state.
    m().Definir(QStringLiteral("IEST"), v(umPor(QStringLiteral("Estados"), QStringLiteral("Estado"), uf), QStringLiteral("InscriçãoEstadual")));
    m().Definir(QStringLiteral("IM"), v(filial_, QStringLiteral("InscriçãoMunicipal")));
    // An output may name its own activity code. An entry always takes the branch's.
    QVariant cnae = receber_ ? v(doc_, QStringLiteral("CNAE")) : QVariant();
    if (nulo(cnae))
        cnae = v(filial_, QStringLiteral("CNAE"));
    m().Definir(QStringLiteral("CNAE"), cnae);
    const QString simples = t(filial_, QStringLiteral("OptanteSimplesNacional")).toUpper();
    // The reform's groups are for documents issued after the last day of 2025, their amounts in
    // the totals after the last day of 2026: compared as dates, whatever the time.
    const QDate diaDaEmissao = (e_.Pedido.Emissao.isValid() ? e_.Pedido.Emissao : LerDataHora(v(doc_, QStringLiteral("DATAEMI")))).date();
    // An emission on 31 December 2026 gives "S" here and "N" in the next column: the groups are
    // written but their amounts stay out of the totals. One day later both are "S".
    m().Definir(QStringLiteral("ComReforma"), diaDaEmissao > QDate(2025, 12, 31) ? QStringLiteral("S") : QStringLiteral("N"));
    m().Definir(QStringLiteral("ReformaNosValores"), diaDaEmissao > QDate(2026, 12, 31) ? QStringLiteral("S") : QStringLiteral("N"));
    const QString estadoDaPessoa = t(cadastro_, QStringLiteral("ESTADO"));
    // An entry counts as an import when its supplier has no state or has the state "EX". An output
    // is never one, whatever its recipient.
    m().Definir(QStringLiteral("eImportacao"), !receber_ && (estadoDaPessoa.isEmpty() || estadoDaPessoa == u"EX") ? QStringLiteral("S") : QStringLiteral("N"));
    const QString tipoSimples = t(filial_, QStringLiteral("TipoSimplesNacional"));
    // This flag and `CRT` below come from two different columns of the branch, so changing one
    // setting does not move the other.
    m().Definir(QStringLiteral("eSimplesNacional"), tipoSimples == u"2" || tipoSimples == u"3" ? QStringLiteral("S") : QStringLiteral("N"));
    // "S" gives 1 and "E" gives 2; anything else, a blank included, gives 3, the normal regime.
    m().Definir(QStringLiteral("CRT"), simples == u"S" ? QStringLiteral("1") : simples == u"E" ? QStringLiteral("2") : QStringLiteral("3"));
}

// Fills the recipient in one of two forms: the destination branch for a transfer, the registered
// person for anything else. Both forms define the same columns, so what reads them need not know
// which one ran. A column added to one form must be added to the other.
void Leitor::lerDestinatario()
{
    const QString cgc = t(cadastro_, QStringLiteral("CGCCPF"));
    const QString cfop = t(doc_, QStringLiteral("CODFIS"));
    // The first digit of the CFOP decides: 3 is an entry from abroad and 7 an output to abroad.
    const bool estrangeira = cfop.startsWith(u'3') || cfop.startsWith(u'7');
    m().Definir(QStringLiteral("eProdutorRural"), QStringLiteral("N"));
    if (transferencia_) {
        const auto &f = filialDestino_;
        // Branches of one company share the root, so the issuing branch's root is joined to the
        // destination's `ESTAB`.
        m().Definir(QStringLiteral("CNPJdest"), raiz(filial_) + t(f, QStringLiteral("ESTAB")));
        m().Definir(QStringLiteral("xNomedest"), t(f, QStringLiteral("DESCFIL")));
        m().Definir(QStringLiteral("xLgrdest"), v(f, QStringLiteral("ENDERECO")));
        m().Definir(QStringLiteral("nrodest"), nulo(v(f, QStringLiteral("NUMERO"))) ? QStringLiteral("S/N") : t(f, QStringLiteral("NUMERO")));
        m().Definir(QStringLiteral("xCpldest"), v(f, QStringLiteral("COMPLEMENT")));
        m().Definir(QStringLiteral("xBairrodest"), v(f, QStringLiteral("BAIRRO")));
        m().Definir(QStringLiteral("cMundest"), nuloSeVazio(municipio(t(f, QStringLiteral("CIDADE")), t(f, QStringLiteral("ESTADO")))));
        m().Definir(QStringLiteral("xMundest"), v(f, QStringLiteral("CIDADE")));
        m().Definir(QStringLiteral("UFdest"), v(f, QStringLiteral("ESTADO")));
        m().Definir(QStringLiteral("CEPdest"), v(f, QStringLiteral("CEP")));
        m().Definir(QStringLiteral("cPaisdest"), nuloSeVazio(pais(t(f, QStringLiteral("País")))));
        m().Definir(QStringLiteral("xPaisdest"), v(f, QStringLiteral("País")));
        m().Definir(QStringLiteral("fonedest"), v(f, QStringLiteral("TELEFONE")));
        m().Definir(QStringLiteral("IEdest"), v(f, QStringLiteral("INCEST")));
    } else {
        const auto &c = cadastro_;
        const QString uf = t(c, QStringLiteral("ESTADO"));
        // A person without a state is treated as being abroad, so a registration left without one
        // loses its city code and has its postcode handled by the foreign rule.
        const bool exterior = uf.isEmpty() || uf.compare(u"EX", Qt::CaseInsensitive) == 0;
        // The length tells a company from a person: 14 characters go to `CNPJdest`, 11 to
        // `CPFdest` further down, and any other length leaves both null.
        m().Definir(QStringLiteral("CNPJdest"), cgc.size() == 14 ? QVariant(cgc) : QVariant());
        m().Definir(QStringLiteral("xNomedest"), t(c, QStringLiteral("NOMECAD")));
        m().Definir(QStringLiteral("xLgrdest"), v(c, QStringLiteral("ENDERECO")));
        m().Definir(QStringLiteral("nrodest"), nulo(v(c, QStringLiteral("NUMERO"))) ? QVariant(QStringLiteral("S/N")) : v(c, QStringLiteral("NUMERO")));
        m().Definir(QStringLiteral("xCpldest"), v(c, QStringLiteral("COMPLEMENTO")));
        m().Definir(QStringLiteral("xBairrodest"), v(c, QStringLiteral("BAIRRO")));
        m().Definir(QStringLiteral("cMundest"), exterior ? QVariant() : nuloSeVazio(municipio(t(c, QStringLiteral("CIDADE")), uf)));
        m().Definir(QStringLiteral("xMundest"), v(c, QStringLiteral("CIDADE")));
        m().Definir(QStringLiteral("UFdest"), v(c, QStringLiteral("ESTADO")));
        const QString cep = t(c, QStringLiteral("CEP"));
        // Abroad, the postcode is zero-filled to the layout's eight digits (both forms, so a
        // foreign supplier's file is as valid as a foreign customer's); one with letters is left out.
        const bool soDigitos = !cep.isEmpty() && std::all_of(cep.begin(), cep.end(), [](QChar x) { return x.isDigit(); });
        // At home the postcode is passed on as stored. Abroad "1234" becomes "00001234", while
        // "AB12", a blank and anything over eight digits become null.
        m().Definir(QStringLiteral("CEPdest"), !exterior ? v(c, QStringLiteral("CEP"))
                                               : soDigitos && cep.size() <= 8 ? QVariant(cep.rightJustified(8, u'0')) : QVariant());
        m().Definir(QStringLiteral("cPaisdest"), nuloSeVazio(pais(t(c, QStringLiteral("PAIS")))));
        m().Definir(QStringLiteral("xPaisdest"), v(c, QStringLiteral("PAIS")));
        m().Definir(QStringLiteral("fonedest"), v(c, QStringLiteral("TELEFONE")));
        const bool rural = t(fornec_, QStringLiteral("eProdutorRural")).toUpper() == u"S";
        m().Definir(QStringLiteral("eProdutorRural"), rural ? QStringLiteral("S") : QStringLiteral("N"));
        // On an entry from a person with a CPF the state registration is dropped, unless the
        // supplier is a rural producer, who has one. An output keeps whatever is registered.
        m().Definir(QStringLiteral("IEdest"), !receber_ && cgc.size() == 11 && !rural ? QVariant() : v(c, QStringLiteral("INSCEST")));
    }
    m().Definir(QStringLiteral("CPFdest"), cgc.size() == 11 ? QVariant(cgc) : QVariant());
    m().Definir(QStringLiteral("idEstrangeiro"), estrangeira ? t(cadastro_, QStringLiteral("INSCEST")) : QString());
    // `IndIEDest` decides from these facts alone, so the rule can be followed without the database
    // rows. The destination branch's registration is blank unless the document is an output with a
    // destination.
    SituacaoDoDestinatario s;
    s.Receber = receber_;
    s.ContribuinteCliente = t(cliente_, QStringLiteral("CONTICMS"));
    s.ContribuinteFornecedor = t(fornec_, QStringLiteral("CONTICMS"));
    s.Transferencia = transferencia_;
    s.InscricaoDaFilialDestino = t(filialDestino_, QStringLiteral("INCEST"));
    m().Definir(QStringLiteral("indIEDest"), IndIEDest(s));
    m().Definir(QStringLiteral("ISUF"), v(cadastro_, QStringLiteral("Suframa")));
    m().Definir(QStringLiteral("email"), v(cadastro_, QStringLiteral("EMAIL")));
}

// Delivery address for outputs. An entry defines the same columns as null, so they exist for every
// document. The accountant's CNPJ or CPF is told apart by its length, as for the recipient.
void Leitor::lerEntrega()
{
    m().Definir(QStringLiteral("xLgrEnt"), receber_ ? v(doc_, QStringLiteral("ENDENT")) : QVariant());
    m().Definir(QStringLiteral("nroEnt"), receber_ ? v(doc_, QStringLiteral("NUMENT")) : QVariant());
    m().Definir(QStringLiteral("xCplEnt"), receber_ ? v(doc_, QStringLiteral("COMPENT")) : QVariant());
    m().Definir(QStringLiteral("xBairroEnt"), receber_ ? v(doc_, QStringLiteral("BAIRROENT")) : QVariant());
    m().Definir(QStringLiteral("cMunEnt"), receber_ ? nuloSeVazio(municipio(t(doc_, QStringLiteral("CIDADEENT")), t(doc_, QStringLiteral("ESTADOENT")))) : QVariant());
    m().Definir(QStringLiteral("xMunEnt"), receber_ ? v(doc_, QStringLiteral("CIDADEENT")) : QVariant());
    m().Definir(QStringLiteral("UFEnt"), receber_ ? v(doc_, QStringLiteral("ESTADOENT")) : QVariant());
    const QString cgc = t(contabilista_, QStringLiteral("CGCCPF"));
    m().Definir(QStringLiteral("CNPJContabilista"), cgc.size() == 14 ? QVariant(cgc) : QVariant());
    m().Definir(QStringLiteral("CPFContabilista"), cgc.size() == 11 ? QVariant(cgc) : QVariant());
}

// Import data for entries. An output gets the same columns as null, through `col` or through the
// same test written out where the value has to be converted first.
void Leitor::lerImportacao()
{
    const auto col = [&](const char16_t *nome, const char16_t *fonte) {
        m().Definir(QString::fromUtf16(nome), receber_ ? QVariant() : v(doc_, QString::fromUtf16(fonte)));
    };
    col(u"nDI", u"DocumentoImportação");
    m().Definir(QStringLiteral("dDI"), receber_ ? QVariant() : nuloSeVazio(DataNoLeiaute(LerDataHora(v(doc_, QStringLiteral("DataRegistroDI"))))));
    col(u"xLocDesemb", u"LocalDesembaraço");
    col(u"UFDesemb", u"UFDesembaraço");
    m().Definir(QStringLiteral("dDesemb"), receber_ ? QVariant() : nuloSeVazio(DataNoLeiaute(LerDataHora(v(doc_, QStringLiteral("DataDesembaraço"))))));
    col(u"cExportador", u"CódigoExportador");
    col(u"tpViaTransp", u"tpViaTransp");
    m().Definir(QStringLiteral("vAFRMM"), receber_ ? QVariant() : QVariant(n(doc_, QStringLiteral("vAFRMM")).Texto(2)));
    col(u"tpIntermedio", u"tpIntermedio");
    col(u"CNPJNFeImp", u"CNPJNFeImp");
    col(u"UFTerceiroNfeImp", u"UFTerceiroNfeImp");
    col(u"nDraw", u"ACRDraw");
    // The whole document counts as a single addition of the import declaration, so both numbers
    // are fixed at 1.
    m().Definir(QStringLiteral("nAdicao"), receber_ ? QVariant() : QVariant(QStringLiteral("1")));
    m().Definir(QStringLiteral("nSeqAdic"), receber_ ? QVariant() : QVariant(QStringLiteral("1")));
}

// Builds the row of one item from its own row, its product and its CFOP. The amounts per unit are
// multiplied by the quantity before rounding; rounding the unit first would multiply the error.
// For 3 units with 0.333 of tax each the product is 0.999, giving 1.00, and not 3 × 0.33 = 0.99.
Registro Leitor::item(const Registro &it, const std::optional<Registro> &ref, const std::optional<Registro> &cfop, int ordem)
{
    // Every item defines the same columns, every one of them whatever the item: the first
    // item's columns are the places of the others'.
    Registro r = e_.Itens.empty() ? Registro() : Registro::NoMolde(e_.Itens.back());
    // Two cases share the zeroed quantity and unit price: a complementary note, and a `Simples
    // Faturamento` that points to an earlier output. The product value is zeroed for the first
    // case only, hence the separate `notaComplementar` below.
    const bool complemento = receber_ && (igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Nota complementar"))
                                          || (igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Simples Faturamento"))
                                              && !nulo(v(doc_, QStringLiteral("DocSaidaEstornado")))));
    const bool notaComplementar = receber_ && igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Nota complementar"));
    const Decimal qtde = n(it, QStringLiteral("QTDE")), valor = n(it, QStringLiteral("VALOR"));
    r.Definir(QStringLiteral("Ordem"), ordem);
    r.Definir(QStringLiteral("ID_ITEM"), v(it, QStringLiteral("ID_ITEM")));
    r.Definir(QStringLiteral("cProd"), t(ref, QStringLiteral("Numref")));
    const QString gtin = t(ref, QStringLiteral("CódigoGTIN"));
    r.Definir(QStringLiteral("cEAN"), gtin.isEmpty() ? QStringLiteral("SEM GTIN") : gtin);
    r.Definir(QStringLiteral("cEANTrib"), gtin.isEmpty() ? QStringLiteral("SEM GTIN") : gtin);
    const QString descricao = t(ref, QStringLiteral("Ident"));
    r.Definir(QStringLiteral("DescricaoDoProduto"), descricao);
    // Cut at 120 characters first and trimmed afterwards, so a cut that falls on a space leaves
    // none at the end.
    r.Definir(QStringLiteral("xProd"), Aparar((descricao + u' ' + t(it, QStringLiteral("COMPLEMENTO"))).left(120)));
    r.Definir(QStringLiteral("CFOP"), t(cfop, QStringLiteral("CODFIS")));
    r.Definir(QStringLiteral("NCM"), t(ref, QStringLiteral("Codipi")));
    r.Definir(QStringLiteral("CEST"), v(ref, QStringLiteral("CEST")));
    r.Definir(QStringLiteral("cBenef"), receber_ ? v(it, QStringLiteral("cBenef")) : QVariant());
    r.Definir(QStringLiteral("EXTIPI"), v(ref, QStringLiteral("CódigoEXTIPI")));
    r.Definir(QStringLiteral("EnquadramentoIPI"), v(ref, QStringLiteral("EnquadramentoIPI")));
    r.Definir(QStringLiteral("uCom"), t(ref, QStringLiteral("Unidade")));
    r.Definir(QStringLiteral("uTrib"), t(ref, QStringLiteral("Unidade")));
    const bool zerado = receber_ && complemento;
    r.Definir(QStringLiteral("qCom"), zerado ? QStringLiteral("0") : qtde.Texto(4));
    r.Definir(QStringLiteral("qTrib"), zerado ? QStringLiteral("0") : qtde.Texto(4));
    r.Definir(QStringLiteral("vUnCom"), zerado ? QStringLiteral("0") : valor.Texto(10));
    r.Definir(QStringLiteral("vUnTrib"), zerado ? QStringLiteral("0") : valor.Texto(10));
    const Decimal vProd = (qtde * valor).Arredondado(2);
    r.Definir(QStringLiteral("vProd"), notaComplementar ? QStringLiteral("0") : vProd.Texto(2));
    r.Definir(QStringLiteral("ValorDoProduto"), notaComplementar ? QStringLiteral("0") : vProd.Texto(2));
    // `DescontoItem` is a discount per unit: 10 units at 0.25 give 2.50.
    const Decimal desconto = (n(it, QStringLiteral("DescontoItem")) * qtde).Arredondado(2);
    // A discount below one cent is left out as null, while `Desconto` below keeps it as a number
    // for the sums.
    r.Definir(QStringLiteral("vDesc"), notaComplementar || desconto.Comparar(Decimal::DeTexto(u"0.01")) < 0 ? QVariant() : QVariant(desconto.Texto(2)));
    r.Definir(QStringLiteral("Desconto"), notaComplementar ? QStringLiteral("0.00") : desconto.Texto(2));
    // "0" keeps the item out of the note's total. That happens only on an entry whose CFOP is
    // marked "N" in `EFinanceiro`; a blank mark counts as financial.
    r.Definir(QStringLiteral("indTot"), receber_ || t(cfop, QStringLiteral("EFinanceiro")).toUpper() != u"N" ? QStringLiteral("1") : QStringLiteral("0"));
    r.Definir(QStringLiteral("xPed"), receber_ ? v(it, QStringLiteral("PedidoCliente")) : QVariant());
    r.Definir(QStringLiteral("nItemPed"), receber_ && !nulo(v(it, QStringLiteral("ItemPedidoCliente"))) ? QVariant(t(it, QStringLiteral("ItemPedidoCliente"))) : QVariant());
    r.Definir(QStringLiteral("cFabricante"), v(ref, QStringLiteral("Fornecedor")));
    r.Definir(QStringLiteral("cProdANP"), v(ref, QStringLiteral("ProdutoANP")));
    QVariant anvisa = v(ref, QStringLiteral("cProdANVISA"));
    // A product without a registration number but with a reason for exemption is written as
    // "ISENTO". Without either, the column stays null.
    if (nulo(anvisa) && !nulo(v(ref, QStringLiteral("xMotivoIsencao"))))
        anvisa = QStringLiteral("ISENTO");
    r.Definir(QStringLiteral("cProdANVISA"), receber_ ? anvisa : QVariant());
    r.Definir(QStringLiteral("xMotivoIsencao"), receber_ ? v(ref, QStringLiteral("xMotivoIsencao")) : QVariant());
    r.Definir(QStringLiteral("vPMC"), receber_ ? QVariant(n(ref ? *ref : Registro(), QStringLiteral("vPMC")).Texto(2)) : QVariant());
    r.Definir(QStringLiteral("infAdProd"), v(it, receber_ ? QStringLiteral("COMPLEMENT") : QStringLiteral("COMPLEMENTO")));

    // Taxes as the least tax groups read them.
    r.Definir(QStringLiteral("origem"), t(ref, QStringLiteral("ORIGEM")).isEmpty() ? QStringLiteral("0") : t(ref, QStringLiteral("ORIGEM")));
    r.Definir(QStringLiteral("CST"), t(it, QStringLiteral("CODICMS")));
    r.Definir(QStringLiteral("CSOSN"), t(it, QStringLiteral("CSOSN")));
    r.Definir(QStringLiteral("aliqICMS"), n(it, QStringLiteral("ALIQICMS")).Texto(4));
    r.Definir(QStringLiteral("pICMS"), n(it, QStringLiteral("ALIQICMS")).Texto(2));
    const Decimal base = (qtde * n(it, QStringLiteral("BASECALC"))).Arredondado(2);
    // The unit tax has a different column name in each item table: `ICM` in the outputs, `ICMS` in
    // the entries.
    const Decimal icms = (qtde * n(it, receber_ ? QStringLiteral("ICM") : QStringLiteral("ICMS"))).Arredondado(2);
    r.Definir(QStringLiteral("vBC"), base.Texto(2));
    r.Definir(QStringLiteral("vICMS"), icms.Texto(2));
    // These four complete the row started above. Each must define its columns for outputs and
    // entries alike, with zeros or nulls where one side has no value, or the items would differ in
    // shape.
    icmsDoItem(r, it, qtde, valor);
    difalDoItem(r, it, qtde);
    ipiDoItem(r, it, ref, qtde);
    reformaDoItem(r, it, qtde, valor);
    // The names are built from the tax: `CST_PIS` gives `CSTPIS`, `BasePIS` gives `vBCPIS`,
    // `AlíquotaPIS` gives `pPIS`. The amount is stored both as `vPIS` and as plain `PIS`.
    for (const QString &imposto : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
        r.Definir(QStringLiteral("CST") + imposto, t(it, QStringLiteral("CST_") + imposto));
        r.Definir(QStringLiteral("vBC") + imposto, (qtde * n(it, QStringLiteral("Base") + imposto)).Texto(2));
        r.Definir(QStringLiteral("p") + imposto, n(it, QStringLiteral("Alíquota") + imposto).Texto(2));
        const Decimal valorImposto = (qtde * n(it, imposto)).Arredondado(2);
        r.Definir(QStringLiteral("v") + imposto, valorImposto.Texto(2));
        r.Definir(imposto, valorImposto.Texto(2));
    }
    Decimal taxa = n(it, QStringLiteral("AliquotaCargaTributaria"));
    // The product's rate steps in only when the item's is null. An item with a rate of zero keeps
    // its zero.
    if (nulo(v(it, QStringLiteral("AliquotaCargaTributaria"))))
        taxa = n(ref ? *ref : Registro(), QStringLiteral("AlíquotaTributos"));
    // The approximate tax burden is taken on the discounted price: 2 units at 50.00 with 5.00 off
    // each and a rate of 30 give 2 × 45 × 0.30 = 27.00. An entry gets zero.
    const Decimal tributos = receber_ ? (qtde * (valor - n(it, QStringLiteral("DescontoItem"))) * Decimal::Dividir(taxa, Decimal::DeTexto(u"100"), 8)).Arredondado(2) : Decimal();
    r.Definir(QStringLiteral("vTotTrib"), tributos.Texto(2));
    return r;
}

// The ICMS columns of an item of the document, output (DOCRECIT) or entry (DOCPAGIT).
void Leitor::icmsDoItem(Registro &r, const Registro &it, const Decimal &qtde, const Decimal &valor)
{
    const Decimal cem = Decimal::DeTexto(u"100");
    const QVariant reducao = v(it, QStringLiteral("REDICMS"));
    const bool setenta = t(it, QStringLiteral("CODICMS")) == u"70";
    const Decimal baseCalc = n(it, QStringLiteral("BASECALC")), aliq = n(it, QStringLiteral("ALIQICMS"));
    const Decimal baseSt = n(it, QStringLiteral("BASESTRIB"));
    r.Definir(QStringLiteral("modBC"), receber_ ? QStringLiteral("3") : QStringLiteral("1"));
    // Null when the item has no reduction, so that none can be told from a reduction of zero.
    // `ReduçãoBC` next to it is always a number, for calculation.
    r.Definir(QStringLiteral("pRedBC"), nulo(reducao) ? QVariant() : QVariant(n(it, QStringLiteral("REDICMS")).Texto(2)));
    r.Definir(QStringLiteral("ReduçãoBC"), n(it, QStringLiteral("REDICMS")).Texto(4));
    // Outputs are rounded to two decimals, entries keep the full product, so sums over the items
    // of an entry carry the fractions along.
    r.Definir(QStringLiteral("baseICMS"), receber_ ? (qtde * baseCalc).Arredondado(2).Texto(2) : (qtde * baseCalc).TextoNatural());
    const Decimal icms = qtde * n(it, receber_ ? QStringLiteral("ICM") : QStringLiteral("ICMS"));
    r.Definir(QStringLiteral("valorICMS"), receber_ ? icms.Arredondado(2).Texto(2) : icms.TextoNatural());
    r.Definir(QStringLiteral("pMVAST"), n(it, QStringLiteral("MVA")).Texto(2));
    // The reduction of the item also applies to the substitution base when the tax code is 70 on
    // an output. Otherwise the substitution base has no reduction.
    const Decimal redSt = receber_ && setenta ? n(it, QStringLiteral("REDICMS")) : Decimal();
    r.Definir(QStringLiteral("pRedBCST"), redSt.Texto(2));
    r.Definir(QStringLiteral("ReduçãoBCST"), redSt.Texto(4));
    r.Definir(QStringLiteral("FEM"), n(it, QStringLiteral("FEM")).Texto(4));
    if (receber_) {
        r.Definir(QStringLiteral("modBCST"), igual(t(doc_, QStringLiteral("Tipo")), QStringLiteral("Nota Complementar")) ? QStringLiteral("3") : QStringLiteral("4"));
        r.Definir(QStringLiteral("vBCST"), (qtde * baseSt).Texto(2));
        const Decimal icmsSt = n(it, QStringLiteral("ICMSSTINC"));
        // The rate is worked back from the unit amounts: 1.80 of tax on a base of 10.00 gives
        // 18.00. The test keeps a zero base from reaching the division.
        r.Definir(QStringLiteral("pICMSST"), baseSt.Positivo() ? Decimal::Dividir(icmsSt * cem, baseSt, 2).Texto(2) : QStringLiteral("0.00"));
        r.Definir(QStringLiteral("vICMSST"), (qtde * icmsSt).Texto(2));
        const QVariant credito = v(it, QStringLiteral("AlíquotaAplicávelSN"));
        r.Definir(QStringLiteral("pCredSN"), nulo(credito) ? QVariant() : QVariant(n(it, QStringLiteral("AlíquotaAplicávelSN")).Texto(2)));
        // The credit is a percentage of the gross value of the item: a rate of 2 on 3 units at
        // 100.00 gives 6.00.
        r.Definir(QStringLiteral("vCredICMSSN"), Decimal::Dividir(n(it, QStringLiteral("AlíquotaAplicávelSN")) * qtde * valor, cem, 2).Texto(2));
        r.Definir(QStringLiteral("vBCSTRet"), (n(it, QStringLiteral("BCSTRet")) * qtde).Texto(2));
        r.Definir(QStringLiteral("vICMSSTRet"), (n(it, QStringLiteral("ICMSSTRet")) * qtde).Texto(2));
        r.Definir(QStringLiteral("pST"), aliq.Texto(2));
        r.Definir(QStringLiteral("pFCP"), n(it, QStringLiteral("FEM")).Texto(2));
        const Decimal fcp = n(it, QStringLiteral("FCP")) * qtde;
        r.Definir(QStringLiteral("vFCP"), fcp.Texto(2));
        // Null when the item has no FCP at all, unlike `vFCP`, which always holds a text with two
        // decimals.
        r.Definir(QStringLiteral("FCP"), nulo(v(it, QStringLiteral("FCP"))) ? QVariant() : QVariant(fcp.TextoNatural()));
        const Decimal dif = n(it, QStringLiteral("Diferimento"));
        r.Definir(QStringLiteral("AliqDiferimento"), n(it, QStringLiteral("AliqDiferimento")).Texto(4));
        r.Definir(QStringLiteral("Diferimento"), dif.TextoNatural());
        // The tax before the deferral, shown only when part of it is deferred. A unit base of
        // 1000.00 at 18 gives 180.00 for one unit. Without a deferral the column is null.
        r.Definir(QStringLiteral("vICMSOp"), dif.Positivo() ? QVariant(Decimal::Dividir(qtde * baseCalc * aliq, cem, 2).Texto(2)) : QVariant());
        r.Definir(QStringLiteral("pDif"), n(it, QStringLiteral("AliqDiferimento")).Texto(4));
        r.Definir(QStringLiteral("vICMSDif"), (qtde * dif).Arredondado(2).Texto(2));
    } else {
        // An entry defines the same columns as the branch above, with fixed zeros or nulls for
        // what it does not have. A column added to one branch needs its pair in the other.
        r.Definir(QStringLiteral("modBCST"), QStringLiteral("0"));
        r.Definir(QStringLiteral("vBCST"), baseSt.Texto(2));
        r.Definir(QStringLiteral("pICMSST"), QStringLiteral("0.00"));
        r.Definir(QStringLiteral("vICMSST"), n(it, QStringLiteral("LF_SUBTRIB")).Texto(2));
        for (const char *c : {"pCredSN", "vCredICMSSN", "vBCSTRet", "vICMSSTRet", "pST", "pFCP", "vFCP"})
            r.Definir(QString::fromLatin1(c), QStringLiteral("0.00"));
        for (const char *c : {"FCP", "AliqDiferimento", "Diferimento"})
            r.Definir(QString::fromLatin1(c), QStringLiteral("0"));
        for (const char *c : {"vICMSOp", "pDif", "vICMSDif"})
            r.Definir(QString::fromLatin1(c), QVariant());
    }
}

// The destination state's share of an interstate sale to a final consumer.
void Leitor::difalDoItem(Registro &r, const Registro &it, const Decimal &qtde)
{
    // Taken from the stored date of the document, not from the request's emission. Without a
    // stored date the year is 0 and the older default applies.
    const bool desde2019 = LerDataHora(v(doc_, QStringLiteral("DATAEMI"))).date().year() >= 2019;
    const QVariant particao = v(it, QStringLiteral("PercICMSInterPart"));
    // The destination's part of the difference when the item names none: the whole of it from 2019
    // on.
    const QString padrao = desde2019 ? QStringLiteral("100.00") : QStringLiteral("0.00");
    r.Definir(QStringLiteral("pICMSInter"), n(it, QStringLiteral("ALIQICMS")).Texto(2));
    // An entry has no such share, but its row still needs the columns, so they are filled with
    // zeros before leaving.
    if (!receber_) {
        for (const char *c : {"vBCUFDest", "pFCPUFDest", "pICMSUFDest", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"})
            r.Definir(QString::fromLatin1(c), QStringLiteral("0.00"));
        r.Definir(QStringLiteral("pICMSInterPart"), padrao);
        for (const char *c : {"FCPUFDest", "ICMSUFDest", "ICMSUFRemet"})
            r.Definir(QString::fromLatin1(c), QStringLiteral("0"));
        return;
    }
    Decimal base;
    // The base is the taxed part plus the parts that escaped taxation for one reason or another,
    // so an exempt or reduced item still counts with its full value. `LF_OUTRAS` is in the sum for
    // the same reason.
    for (const char *c : {"BASECALC", "LF_SUBSTRB", "LF_BASEREDUZIDA", "LF_ISENCAO", "LF_SUSPENS", "LF_DIFERIM", "LF_OUTRAS"})
        base = base + qtde * n(it, QString::fromLatin1(c));
    // The expenses are shared by the item's part of the net goods total; a document whose net
    // total is zero shares nothing (the base alone), where the division would fail.
    const Decimal despesas = n(doc_, QStringLiteral("FRETE")) + n(doc_, QStringLiteral("SEGURO")) + n(doc_, QStringLiteral("DESPESAS"));
    const Decimal liquido = n(doc_, QStringLiteral("TOTITENS")) - n(doc_, QStringLiteral("DESCINC"));
    // With expenses of 30.00, an item base of 100.00 and a net total of 300.00, the part is 30 ×
    // 100 / 300 = 10.00 and the base written is 110.00. Multiplying before dividing keeps the
    // precision.
    const Decimal parte = liquido.Zero() ? Decimal() : Decimal::Dividir(despesas * base, liquido, 8);
    r.Definir(QStringLiteral("vBCUFDest"), (parte + base).Texto(2));
    r.Definir(QStringLiteral("pFCPUFDest"), n(it, QStringLiteral("FEM")).Texto(2));
    // The destination's internal rate is the interstate rate plus the difference: 12 and 6 give
    // 18.00.
    r.Definir(QStringLiteral("pICMSUFDest"), (n(it, QStringLiteral("ALIQICMS")) + n(it, QStringLiteral("AliquotaDifAliq"))).Texto(2));
    // A share stored on the item is used even when it is zero; the default is for a null.
    r.Definir(QStringLiteral("pICMSInterPart"), nulo(particao) ? padrao : n(it, QStringLiteral("PercICMSInterPart")).Texto(2));
    // Each amount goes out under two names with the same rounded value, one for the group's text
    // and one for the totals, so the two cannot differ by a cent.
    for (const auto &[texto, numero, coluna] : {std::tuple{"vFCPUFDest", "FCPUFDest", "ICMSFCPUFDest"}, std::tuple{"vICMSUFDest", "ICMSUFDest", "ICMSUFDest"},
                                               std::tuple{"vICMSUFRemet", "ICMSUFRemet", "ICMSUFRemet"}}) {
        const Decimal d = (qtde * n(it, QString::fromLatin1(coluna))).Arredondado(2);
        r.Definir(QString::fromLatin1(texto), d.Texto(2));
        r.Definir(QString::fromLatin1(numero), d.Texto(2));
    }
}

// IPI and the import tax of an item.
void Leitor::ipiDoItem(Registro &r, const Registro &it, const std::optional<Registro> &ref, const Decimal &qtde)
{
    const Decimal ipi = n(it, QStringLiteral("IPI")), baseIpi = n(it, QStringLiteral("BASEIPI"));
    QString cst = t(it, QStringLiteral("CST_IPI"));
    // The code stored on the item is used as it stands. When blank, a positive tax decides first,
    // then a customer marked as no IPI taxpayer gives the customer's code, and last comes the
    // product's code for an output or an entry.
    if (cst.isEmpty()) {
        if (ipi.Comparar(Decimal()) > 0)
            cst = receber_ ? QStringLiteral("50") : QStringLiteral("00");
        else if (receber_ && t(cliente_, QStringLiteral("ContribuinteIPI")) == u"N")
            cst = t(cliente_, QStringLiteral("CSTIPI"));
        else
            cst = t(ref, receber_ ? QStringLiteral("CST_IPISaída") : QStringLiteral("CST_IPIEntrada"));
    }
    r.Definir(QStringLiteral("CSTIPI"), cst);
    r.Definir(QStringLiteral("vBCIPI"), (qtde * baseIpi).Texto(2));
    // The rate is worked back from the unit values: 1.50 of IPI on a base of 10.00 gives 15.00. A
    // base of zero gives 0.00 and not a division by zero.
    r.Definir(QStringLiteral("pIPI"), baseIpi.Comparar(Decimal()) > 0 ? Decimal::Dividir(ipi * Decimal::DeTexto(u"100"), baseIpi, 2).Texto(2) : QStringLiteral("0.00"));
    r.Definir(QStringLiteral("vIPI"), (qtde * ipi).Texto(2));
    // Names with accents have to be read as UTF-8. The loops that use `fromLatin1` hold plain
    // letters only, and an accented name put there would match no column.
    for (const auto &[tag, coluna] : {std::tuple{"vBCII", "BaseImpostoImportação"}, std::tuple{"vDespAdu", "DespesasAduaneiras"},
                                     std::tuple{"vII", "ImpostoImportação"}, std::tuple{"vIOF", "IOFImportação"}})
        r.Definir(QString::fromLatin1(tag), receber_ ? QStringLiteral("0.00") : (n(it, QString::fromUtf8(coluna)) * qtde).Texto(2));
}

// IBS and CBS of an item and its total `vItem`.
void Leitor::reformaDoItem(Registro &r, const Registro &it, const Decimal &qtde, const Decimal &valor)
{
    const Decimal cem = Decimal::DeTexto(u"100");
    const QString classe = t(it, QStringLiteral("cClassTrib"));
    r.Definir(QStringLiteral("cClassTrib"), classe);
    // The tax situation is the first three characters of the classification code, so it is derived
    // here and not stored apart.
    r.Definir(QStringLiteral("CSTcClassTrib"), classe.left(3));
    r.Definir(QStringLiteral("vBCIBSCBS"), (qtde * n(it, QStringLiteral("vBCIBSCBS"))).Texto(2));
    // The rate before its reduction; a reduction of 100 % leaves no rate to show (zero).
    const auto nominal = [&](const char *aliquota, const char *reducao) {
        const Decimal efetiva = n(it, QString::fromUtf8(aliquota)), red = n(it, QString::fromUtf8(reducao));
        if (red.Comparar(Decimal()) <= 0)
            return efetiva.Texto(2);
        const Decimal resto = cem - red;
        return resto.Comparar(Decimal()) <= 0 ? QStringLiteral("0.00") : Decimal::Dividir(efetiva * cem, resto, 2).Texto(2);
    };
    // One tax per row, filled by position: the first six names are the columns written to the
    // item, the last five the columns read from it. A name out of place would still compile.
    struct Parte {
        const char *p, *v, *red, *efet, *pDif, *vDif, *colAliq, *colRed, *colValor, *colPDif, *colVDif;
    };
    for (const Parte &x : {Parte{"pIBSUF", "vIBSUF", "pRedAliq_UF", "pAliqEfet_UF", "pDifIBS_UF", "vDifIBS_UF", "AlíquotaIBS_UF", "ReduçãoAliquotaIBS_UF", "ValorIBS_UF", "pDifIBS_UF", "vDifIBS_UF"},
                           Parte{"pIBSMun", "vIBSMun", "pRedAliq_Mun", "pAliqEfet_Mun", "pDifIBS_Municipio", "vDifIBS_Municipio", "AlíquotaIBS_Municipio", "ReduçãoAliquotaIBS_Municipio", "ValorIBS_Municipio", "pDifIBS_Municipio", "vDifIBS_Municipio"},
                           Parte{"pCBS", "vCBS", "pRedAliqCBS", "pAliqEfetCBS", "pDifCBS", "vDifCBS", "AliquotaCBS", "ReduçãoAliquotaCBS", "ValorCBS", "pDifCBS", "vDifCBS"}}) {
        r.Definir(QString::fromUtf8(x.p), nominal(x.colAliq, x.colRed));
        r.Definir(QString::fromUtf8(x.v), (n(it, QString::fromUtf8(x.colValor)) * qtde).Texto(2));
        r.Definir(QString::fromUtf8(x.red), n(it, QString::fromUtf8(x.colRed)).Texto(2));
        // The stored rate is the one after the reduction, so it goes out unchanged as the
        // effective rate, while the nominal rate above is worked back from it.
        r.Definir(QString::fromUtf8(x.efet), n(it, QString::fromUtf8(x.colAliq)).Texto(2));
        r.Definir(QString::fromUtf8(x.pDif), n(it, QString::fromUtf8(x.colPDif)).Texto(2));
        r.Definir(QString::fromUtf8(x.vDif), (n(it, QString::fromUtf8(x.colVDif)) * qtde).Texto(2));
    }
    const Decimal uf = n(it, QStringLiteral("ValorIBS_UF")) * qtde, mun = n(it, QStringLiteral("ValorIBS_Municipio")) * qtde;
    // An output adds the two stored amounts. An entry works them out again from the rates over
    // quantity times price, each with eight decimals, and is rounded once at the end.
    if (receber_)
        r.Definir(QStringLiteral("vIBS"), (uf + mun).Texto(2));
    else
        r.Definir(QStringLiteral("vIBS"), (Decimal::Dividir(qtde * valor * n(it, QStringLiteral("AlíquotaIBS_Municipio")), cem, 8)
                                            + Decimal::Dividir(qtde * valor * n(it, QStringLiteral("AlíquotaIBS_UF")), cem, 8)).Texto(2));
    // Price less discount, plus substitution tax, FCP for an output or import tax for an entry,
    // and IPI. Two units at 100.00 with 5.00 off, 3.00 of substitution, 1.00 of FCP and 10.00 of
    // IPI each give 200 - 10 + 6 + 2 + 20 = 218.
    Decimal item = valor * qtde - n(it, QStringLiteral("DescontoItem")) * qtde + qtde * n(it, QStringLiteral("ICMSSTINC"))
                   + (receber_ ? n(it, QStringLiteral("FCP")) * qtde : n(it, QStringLiteral("ImpostoImportação")) * qtde) + qtde * n(it, QStringLiteral("IPI"));
    // The same date rule as `ReformaNosValores`: up to 31 December 2026 IBS and CBS are shown but
    // do not add to the item's total. Keep the two tests in step.
    if ((e_.Pedido.Emissao.isValid() ? e_.Pedido.Emissao : LerDataHora(v(doc_, QStringLiteral("DATAEMI")))).date() > QDate(2026, 12, 31))
        item = item + (uf + mun + n(it, QStringLiteral("ValorCBS")) * qtde).Arredondado(2);
    r.Definir(QStringLiteral("vItem"), item.TextoNatural());
}

// The ICMS columns of the one row of a complementary note: the document's own base and value.
void IcmsComplementar(Registro &r)
{
    // `vBC` and `vICMS` are not touched here: the caller sets them, with the rate, from the
    // document. What remains is fixed, because a complementary note carries no substitution,
    // reduction or deferral of its own.
    r.Definir(QStringLiteral("modBC"), QStringLiteral("3"));
    r.Definir(QStringLiteral("pRedBC"), QStringLiteral("0.00"));
    r.Definir(QStringLiteral("ReduçãoBC"), QStringLiteral("0"));
    r.Definir(QStringLiteral("modBCST"), QStringLiteral("3"));
    for (const char *c : {"pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "pCredSN", "vCredICMSSN", "vBCSTRet", "vICMSSTRet", "pFCP", "vFCP"})
        r.Definir(QString::fromLatin1(c), QStringLiteral("0.00"));
    for (const char *c : {"ReduçãoBCST", "FCP", "AliqDiferimento", "Diferimento"})
        r.Definir(QString::fromLatin1(c), QStringLiteral("0"));
    for (const char *c : {"vICMSOp", "pDif", "vICMSDif", "pST"})
        r.Definir(QString::fromLatin1(c), QVariant());
}

// Used instead of the item rows when the chosen item source is not the document's own items.
// Quantities and prices are zero and the taxes come from the document's columns as totals, so
// nothing is multiplied by a quantity.
Registro Leitor::itemComplementar()
{
    // The one item of a complementary note: the document itself over the product it names.
    const auto ref = umPor(QStringLiteral("REF"), QStringLiteral("Numref"), v(doc_, QStringLiteral("NumrefNFComplementar")));
    if (!ref)
        throw RecusaDoXml(QStringLiteral("A nota complementar não tem o produto (\"Produto da nota complementar\") cadastrado."));
    // The document's CFOP stands for the item's, so its registration is required here as it is for
    // each ordinary item.
    if (!codfis_)
        throw RecusaDoXml(QStringLiteral("O CFOP \"%1\" da nota complementar não está cadastrado.").arg(t(doc_, QStringLiteral("CODFIS"))));
    Registro r;
    r.Definir(QStringLiteral("Ordem"), 1);
    r.Definir(QStringLiteral("ID_ITEM"), QVariant());
    r.Definir(QStringLiteral("cProd"), t(doc_, QStringLiteral("NumrefNFComplementar")));
    const QString gtin = t(ref, QStringLiteral("CódigoGTIN"));
    r.Definir(QStringLiteral("cEAN"), gtin.isEmpty() ? QStringLiteral("SEM GTIN") : gtin);
    r.Definir(QStringLiteral("cEANTrib"), gtin.isEmpty() ? QStringLiteral("SEM GTIN") : gtin);
    r.Definir(QStringLiteral("DescricaoDoProduto"), t(ref, QStringLiteral("Ident")));
    r.Definir(QStringLiteral("xProd"), t(ref, QStringLiteral("Ident")));
    r.Definir(QStringLiteral("CFOP"), t(doc_, QStringLiteral("CODFIS")));
    r.Definir(QStringLiteral("NCM"), t(ref, QStringLiteral("Codipi")));
    r.Definir(QStringLiteral("CEST"), v(ref, QStringLiteral("CEST")));
    r.Definir(QStringLiteral("cBenef"), v(ref, QStringLiteral("cBenef")));
    r.Definir(QStringLiteral("EXTIPI"), v(ref, QStringLiteral("CódigoEXTIPI")));
    r.Definir(QStringLiteral("EnquadramentoIPI"), v(ref, QStringLiteral("EnquadramentoIPI")));
    r.Definir(QStringLiteral("uCom"), t(ref, QStringLiteral("Unidade")));
    r.Definir(QStringLiteral("uTrib"), t(ref, QStringLiteral("Unidade")));
    for (const char *c : {"qCom", "qTrib", "vUnCom", "vUnTrib", "vProd", "ValorDoProduto"})
        r.Definir(QString::fromLatin1(c), QStringLiteral("0"));
    r.Definir(QStringLiteral("vDesc"), QVariant());
    r.Definir(QStringLiteral("Desconto"), QStringLiteral("0.00"));
    r.Definir(QStringLiteral("indTot"), QStringLiteral("1"));
    r.Definir(QStringLiteral("xPed"), receber_ ? v(doc_, QStringLiteral("PEDCLI")) : QVariant());
    r.Definir(QStringLiteral("nItemPed"), QVariant());
    r.Definir(QStringLiteral("cFabricante"), v(ref, QStringLiteral("Fornecedor")));
    r.Definir(QStringLiteral("cProdANP"), v(ref, QStringLiteral("ProdutoANP")));
    QVariant anvisa = v(ref, QStringLiteral("cProdANVISA"));
    if (nulo(anvisa) && !nulo(v(ref, QStringLiteral("xMotivoIsencao"))))
        anvisa = QStringLiteral("ISENTO");
    r.Definir(QStringLiteral("cProdANVISA"), anvisa);
    r.Definir(QStringLiteral("xMotivoIsencao"), v(ref, QStringLiteral("xMotivoIsencao")));
    r.Definir(QStringLiteral("vPMC"), n(*ref, QStringLiteral("vPMC")).Texto(2));
    r.Definir(QStringLiteral("infAdProd"), QVariant());
    r.Definir(QStringLiteral("origem"), t(doc_, QStringLiteral("ORIGEM_ICMS")).isEmpty() ? QStringLiteral("0") : t(doc_, QStringLiteral("ORIGEM_ICMS")));
    r.Definir(QStringLiteral("CST"), t(doc_, QStringLiteral("CST_ICMS")));
    // An output gets a fixed code for the simplified regime, because the document has no such
    // column to read; an entry gets a blank.
    r.Definir(QStringLiteral("CSOSN"), receber_ ? QStringLiteral("900") : QString());
    r.Definir(QStringLiteral("aliqICMS"), n(doc_, QStringLiteral("ALIQICMS")).Texto(4));
    // A complement without a base, one of IPI alone for example, must not show a rate of ICMS.
    const bool comBase = n(doc_, QStringLiteral("BASECALC")).Positivo();
    r.Definir(QStringLiteral("pICMS"), comBase ? n(doc_, QStringLiteral("ALIQICMS")).Texto(2) : QStringLiteral("0.00"));
    r.Definir(QStringLiteral("vBC"), n(doc_, QStringLiteral("BASECALC")).Texto(2));
    r.Definir(QStringLiteral("vICMS"), n(doc_, QStringLiteral("ICM")).Texto(2));
    IcmsComplementar(r);
    {
        const Decimal ipi = n(doc_, QStringLiteral("IPI"));
        // Any IPI in the note is written as taxed, at a rate of 100, over the document's own IPI
        // base. Without IPI the code and the rate say that nothing is due.
        const bool comIpi = ipi.Comparar(Decimal()) > 0;
        r.Definir(QStringLiteral("CSTIPI"), comIpi ? QStringLiteral("50") : QStringLiteral("99"));
        r.Definir(QStringLiteral("vBCIPI"), n(doc_, QStringLiteral("BASEIPI")).Texto(2));
        r.Definir(QStringLiteral("pIPI"), comIpi ? QStringLiteral("100.00") : QStringLiteral("0.00"));
        r.Definir(QStringLiteral("vIPI"), ipi.Texto(2));
        for (const char *c : {"vBCII", "vDespAdu", "vII", "vIOF"})
            r.Definir(QString::fromLatin1(c), QStringLiteral("0.00"));
    }
    for (const char *c : {"vBCUFDest", "pFCPUFDest", "pICMSUFDest", "pICMSInter", "pICMSInterPart", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"})
        r.Definir(QString::fromLatin1(c), QStringLiteral("0.00"));
    for (const char *c : {"FCPUFDest", "ICMSUFDest", "ICMSUFRemet"})
        r.Definir(QString::fromLatin1(c), QStringLiteral("0"));
    r.Definir(QStringLiteral("baseICMS"), n(doc_, QStringLiteral("BASECALC")).Texto(2));
    r.Definir(QStringLiteral("valorICMS"), n(doc_, QStringLiteral("ICM")).Texto(2));
    // A complementary note carries no PIS or COFINS: both get the same code without tax, and
    // zeros.
    for (const QString &imposto : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
        r.Definir(QStringLiteral("CST") + imposto, QStringLiteral("08"));
        r.Definir(QStringLiteral("vBC") + imposto, QStringLiteral("0.00"));
        r.Definir(QStringLiteral("p") + imposto, QStringLiteral("0.00"));
        r.Definir(QStringLiteral("v") + imposto, QStringLiteral("0.00"));
        r.Definir(imposto, QStringLiteral("0.00"));
    }
    r.Definir(QStringLiteral("vTotTrib"), QStringLiteral("0.00"));
    return r;
}

// Fills `Itens` in one of two ways, never both: the single row of a complementary note, or one row
// for each item stored. A document that ends with no items is refused.
void Leitor::lerItens()
{
    // The same choice, with the same arguments, is made in `lerReferencias`, so the items and the
    // references follow one decision.
    const EscolhaDeReferencia escolha = EscolherReferencia(receber_, e_.Pedido.Tipo, e_.Pedido.ComplementoRetornoDeVenda);
    if (escolha.Itens != u"ItensOriginal") {
        e_.Itens.push_back(itemComplementar());
        return;
    }
    const QString tabelaDosItens = receber_ ? QStringLiteral("DOCRECIT") : QStringLiteral("DOCPAGIT");
    // Ordered by the item's key, so the numbers are the same at every generation; components
    // of a composed product are not items of the note.
    const auto itens = ler(c_, QStringLiteral("select * from %1 where NUMINT = :N and (Componente is null or Componente <> 'S') order by ID_ITEM").arg(tabelaDosItens),
                           {{QStringLiteral("N"), e_.Pedido.Numint}});
    int ordem = 0;
    for (const Registro &it : itens) {
        // Counted before the checks, so a refusal names the item by its place in the note,
        // starting at 1.
        ++ordem;
        QVariant produto = v(it, QStringLiteral("NUMREF"));
        // An output item may name a substitute product, which then takes the place of the real one
        // in the description, the NCM and the tax data. Null and zero both mean none.
        if (receber_ && inteiro(v(it, QStringLiteral("ProdutoAuxiliar"))) != 0)
            produto = v(it, QStringLiteral("ProdutoAuxiliar"));
        const auto ref = umPor(QStringLiteral("REF"), QStringLiteral("Numref"), produto);
        if (!ref)
            throw RecusaDoXml(QStringLiteral("O item %1 do documento não tem produto cadastrado (produto \"%2\").").arg(ordem).arg(produto.toString()));
        // An item without a CFOP of its own takes the document's. The refusal below quotes the
        // code that was really searched.
        QString codigoCfop = t(it, QStringLiteral("CODFIS"));
        if (codigoCfop.isEmpty())
            codigoCfop = t(doc_, QStringLiteral("CODFIS"));
        const auto cfop = umPor(QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), codigoCfop);
        if (!cfop)
            throw RecusaDoXml(QStringLiteral("O item %1 do documento (produto %2) não tem CFOP cadastrado (\"%3\").").arg(ordem).arg(t(ref, QStringLiteral("Numref")), codigoCfop));
        // Added one by one, in order: `item` takes the last row of the list as the mould for the
        // next.
        e_.Itens.push_back(item(it, ref, cfop, ordem));
    }
    if (e_.Itens.empty())
        throw RecusaDoXml(QStringLiteral("O documento não tem itens para a nota fiscal eletrônica."));
}

// The document's own due date and its instalments, each with the payment means' code of the
// layout (its document type's `TipoNFe`, "99" when none).
void Leitor::lerVencimentos()
{
    m().Definir(QStringLiteral("Sitpgto"), t(doc_, QStringLiteral("SITPGTO")));
    m().Definir(QStringLiteral("vFinanceiroNF"), n(doc_, QStringLiteral("VALORLCTO")).Texto(2));
    const QString tabela = receber_ ? QStringLiteral("DOCRECVC") : QStringLiteral("DOCPAGVC");
    // Keeps the date and the place beside the row, so that the sort need not read them back out of
    // its columns.
    struct Linha {
        QDateTime Vencimento;
        int Ordem;
        Registro Dados;
    };
    std::vector<Linha> linhas;
    // Serves the document and its instalments alike, because both have `DATAVENC`, `VALOR`,
    // `MeioPagamentoNFe` and `SITPGTO`. The payment means goes through its document type, whose
    // `TipoNFe` is the code for the layout.
    const auto juntar = [&](const Registro &x, int ordem) {
        Registro r;
        const QDateTime vencimento = LerDataHora(v(x, QStringLiteral("DATAVENC")));
        r.Definir(QStringLiteral("Datavenc"), vencimento);
        r.Definir(QStringLiteral("dVenc"), DataNoLeiaute(vencimento));
        const Decimal valor = n(x, QStringLiteral("VALOR"));
        r.Definir(QStringLiteral("vDup"), valor.Texto(2));
        r.Definir(QStringLiteral("ValorDup"), valor.Texto(2));
        const QString meio = t(x, QStringLiteral("MeioPagamentoNFe"));
        const auto documento = umPor(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), meio);
        const QString tipo = t(documento, QStringLiteral("TipoNFe"));
        r.Definir(QStringLiteral("MeioPagamentoNFe"), meio);
        r.Definir(QStringLiteral("tPag"), tipo.isEmpty() ? QStringLiteral("99") : tipo);
        r.Definir(QStringLiteral("SITPGTO"), t(x, QStringLiteral("SITPGTO")));
        linhas.push_back({vencimento, ordem, std::move(r)});
    };
    juntar(doc_, 0);
    int ordem = 0;
    for (const Registro &parcela : ler(c_, QStringLiteral("select * from %1 where NUMINT = :N order by Id").arg(tabela), {{QStringLiteral("N"), e_.Pedido.Numint}}))
        juntar(parcela, ++ordem);
    // By due date, one without a date first, the document's own before its instalments on the
    // same date: the same order on every engine.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        if (a.Vencimento.isValid() != b.Vencimento.isValid())
            return !a.Vencimento.isValid();
        if (a.Vencimento != b.Vencimento)
            return a.Vencimento < b.Vencimento;
        return a.Ordem < b.Ordem;
    });
    for (Linha &l : linhas)
        e_.Vencimentos.push_back(std::move(l.Dados));
}

// The fiscal observations, the complementary text, export, purchase and the free fields.
void Leitor::lerInformacoesAdicionais()
{
    const auto observacao = [&](const char *coluna) {
        return v(umPor(QStringLiteral("OBSERV"), QStringLiteral("CODOBS"), v(doc_, QString::fromLatin1(coluna))), QStringLiteral("DESCOBS")).toString();
    };
    // The two observations are joined with a space, added only when there is a first text: a
    // document with just the second one does not start with a blank.
    QString fisco = observacao("CODOBS");
    if (!fisco.isEmpty())
        fisco += u' ';
    fisco += observacao("CODOBSIPI");
    m().Definir(QStringLiteral("infAdFisco"), fisco);
    m().Definir(QStringLiteral("infCpl"), v(doc_, QStringLiteral("ComplementoCodobs")));
    m().Definir(QStringLiteral("UFSaidaPais"), receber_ ? v(doc_, QStringLiteral("UFEmbarque")) : QVariant());
    m().Definir(QStringLiteral("xLocExporta"), receber_ ? v(doc_, QStringLiteral("LocalEmbarque")) : QVariant());
    m().Definir(QStringLiteral("PedCli"), receber_ ? v(doc_, QStringLiteral("PEDCLI")) : QVariant());
    // Whole rows, in the order of their entry, with all their columns: this step neither filters
    // nor checks them.
    e_.CamposLivres = ler(c_, QStringLiteral("select * from %1 where Numint = :N order by id").arg(receber_ ? QStringLiteral("CAMPOSLIVRESREC") : QStringLiteral("CAMPOSLIVRESPAG")),
                          {{QStringLiteral("N"), e_.Pedido.Numint}});
}

// Builds the reference row of an earlier document of the company itself. An empty row is returned
// when the branch or the document type is missing, and `juntar` in `lerReferencias` drops it
// because it has no `cUF`. A reference that cannot be told is thus skipped, not refused.
Registro Leitor::referenciaDeSaida(const Registro &doc, const QString &tabela, bool chaveDoDocumento)
{
    // A document the company issued: its branch gives the state and the CNPJ.
    const auto local = umPor(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc, QStringLiteral("LOCAL")));
    const auto filial = umPor(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local, QStringLiteral("FILIAL")));
    const auto documento = umPor(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(doc, QStringLiteral("CODDOC")));
    Registro r;
    if (!filial || !documento)
        return r;
    // The link to the sending batch may be in either of two columns, and the first that is not
    // null is used.
    QVariant lote = v(doc, QStringLiteral("ID_DADOSNFE20"));
    if (nulo(lote))
        lote = v(doc, QStringLiteral("ID_DADOSNFE"));
    QString chave = t(umPor(QStringLiteral("LoteEnvioNFE"), QStringLiteral("ID_DadosNFE"), lote), QStringLiteral("Chave"));
    // The key of the batch comes first. The one typed on the document itself counts only when the
    // caller allows it, since some kinds of reference accept just a key that went through a batch.
    if (chave.isEmpty() && chaveDoDocumento)
        chave = t(doc, QStringLiteral("ChaveNFE"));
    // Without a key the column is null, and the state, month, CNPJ, model, series and number below
    // are what identifies the document.
    r.Definir(QStringLiteral("refNFe"), nuloSeVazio(chave));
    r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(filial, QStringLiteral("ESTADO"))));
    r.Definir(QStringLiteral("AAMM"), aamm(v(doc, QStringLiteral("DATAEMI"))));
    r.Definir(QStringLiteral("CNPJ"), raiz(filial) + t(filial, QStringLiteral("ESTAB")));
    r.Definir(QStringLiteral("mod"), t(documento, QStringLiteral("MODFISCAL")));
    r.Definir(QStringLiteral("serie"), t(doc, QStringLiteral("SERDOC")).isEmpty() ? QStringLiteral("0") : t(doc, QStringLiteral("SERDOC")));
    r.Definir(QStringLiteral("nNF"), t(doc, QStringLiteral("NUMDOC")));
    r.Definir(QStringLiteral("Numint"), v(doc, QStringLiteral("NUMINT")));
    r.Definir(QStringLiteral("Tabela"), tabela);
    r.Definir(QStringLiteral("eProdutorRural"), QStringLiteral("N"));
    r.Definir(QStringLiteral("IE"), QVariant());
    return r;
}

// Collects the documents this note refers to, by the kind of reference chosen for its type. The
// kind's name is handed on in `NomeDasReferencias`, since the rows differ in shape: a coupon has
// `nECF` and `nCOO`, while the others have a CNPJ and a number.
void Leitor::lerReferencias()
{
    const EscolhaDeReferencia escolha = EscolherReferencia(receber_, e_.Pedido.Tipo, e_.Pedido.ComplementoRetornoDeVenda);
    e_.NomeDasReferencias = escolha.Referencias;
    const QString &q = escolha.Referencias;
    std::vector<Registro> refs;
    std::set<QString> vistas;
    const auto juntar = [&](Registro r) {
        if (!r.Tem(QStringLiteral("cUF")))
            return;
        // One row per referenced document, however many items name it.
        QString k;
        // Every part ends with a separator, so series "1" with number "23" does not make the same
        // key as series "12" with number "3".
        for (const char *c : {"refNFe", "cUF", "AAMM", "CNPJ", "mod", "serie", "nNF", "Numint", "Tabela"})
            k += r.Bruto(QString::fromLatin1(c)) + u'\x1f';
        if (vistas.insert(k).second)
            refs.push_back(std::move(r));
    };
    const QVariant estornado = v(doc_, QStringLiteral("DocSaidaEstornado"));
    const auto itensDoDocumento = [&] {
        return ler(c_, QStringLiteral("select * from DOCRECIT where NUMINT = :N order by ID_ITEM"), {{QStringLiteral("N"), e_.Pedido.Numint}});
    };
    if (q == u"NFrefAux" || q == u"NFrefRetorno") {
        for (const Registro &it : itensDoDocumento()) {
            // The item's own link is more precise than the document's, so it comes first. Ten
            // items that point to two outputs give two rows after `juntar`.
            QVariant numint = v(it, QStringLiteral("DocSaidaEstornadoIT"));
            if (nulo(numint))
                numint = estornado;
            if (const auto d = umPor(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), numint))
                juntar(referenciaDeSaida(*d, QStringLiteral("Saída"), q == u"NFrefRetorno"));
        }
    } else if (q == u"NFrefComplementar") {
        // The document's single link is enough here: there are no items to look through.
        if (const auto d = umPor(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), estornado))
            juntar(referenciaDeSaida(*d, QStringLiteral("Saída"), false));
    } else if (q == u"NFrefComplementarRetorno") {
        if (const auto d = umPor(QStringLiteral("DOCPAG"), QStringLiteral("NUMINT"), estornado))
            juntar(referenciaDeSaida(*d, QStringLiteral("Entrada"), true));
        if (const auto d = umPor(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), estornado))
            juntar(referenciaDeSaida(*d, QStringLiteral("Entrada"), true));
    } else if (q == u"NFrefDevolucao") {
        for (const Registro &it : itensDoDocumento()) {
            // The same fallback as for outputs, but towards entries: what is being returned came
            // in with a supplier's document.
            QVariant numint = v(it, QStringLiteral("DocEntradaEstornadoIT"));
            if (nulo(numint))
                numint = v(doc_, QStringLiteral("DocEntradaEstornado"));
            const auto pag = umPor(QStringLiteral("DOCPAG"), QStringLiteral("NUMINT"), numint);
            // A missing entry, supplier or document type skips this item and not the whole
            // document, so the other items can still give their references.
            if (!pag)
                continue;
            const auto fornecedor = umPor(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(pag, QStringLiteral("FORNECEDOR")));
            const auto fornec = umPor(QStringLiteral("FORNEC"), QStringLiteral("FORNECEDOR"), v(pag, QStringLiteral("FORNECEDOR")));
            const auto documento = umPor(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(pag, QStringLiteral("CODDOC")));
            if (!fornecedor || !documento)
                continue;
            Registro r;
            QString chave = t(umPor(QStringLiteral("LoteEnvioNFE"), QStringLiteral("ID_DadosNFE"), v(pag, QStringLiteral("ID_DADOSNFE20"))), QStringLiteral("Chave"));
            if (chave.isEmpty())
                chave = t(pag, QStringLiteral("ChaveNFE"));
            r.Definir(QStringLiteral("refNFe"), nuloSeVazio(chave));
            r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(fornecedor, QStringLiteral("ESTADO"))));
            r.Definir(QStringLiteral("AAMM"), aamm(v(pag, QStringLiteral("DATAEMI"))));
            // The supplier issued this document, so the state, the CNPJ or CPF and the state
            // registration are the supplier's and not those of a branch.
            r.Definir(QStringLiteral("CNPJ"), t(fornecedor, QStringLiteral("CGCCPF")));
            r.Definir(QStringLiteral("mod"), t(documento, QStringLiteral("MODFISCAL")));
            r.Definir(QStringLiteral("serie"), t(pag, QStringLiteral("SERDOC")).isEmpty() ? QStringLiteral("0") : t(pag, QStringLiteral("SERDOC")));
            r.Definir(QStringLiteral("nNF"), t(pag, QStringLiteral("NUMDOC")));
            r.Definir(QStringLiteral("Numint"), v(pag, QStringLiteral("NUMINT")));
            r.Definir(QStringLiteral("Tabela"), QStringLiteral("Entrada"));
            const QString rural = t(fornec, QStringLiteral("eProdutorRural"));
            r.Definir(QStringLiteral("eProdutorRural"), rural.isEmpty() ? QStringLiteral("N") : rural);
            const QString ie = t(fornecedor, QStringLiteral("INSCEST"));
            // The two defaults go together: "N" for a supplier not marked as a rural producer and
            // "ISENTO" for one without a state registration.
            r.Definir(QStringLiteral("IE"), ie.isEmpty() ? QStringLiteral("ISENTO") : ie);
            juntar(std::move(r));
        }
    } else if (q == u"ECFref") {
        // The filter keeps fiscal coupons that have a number. A coupon without a register number
        // is taken as coming from register 1.
        for (const Registro &cupom : ler(c_, QStringLiteral("select * from CupomFiscalRefREC where NUMINT = :N and CodDocFiscal = '2D' and \"Número\" is not null order by ID"),
                                         {{QStringLiteral("N"), e_.Pedido.Numint}})) {
            Registro r;
            r.Definir(QStringLiteral("cUF"), QString());
            r.Definir(QStringLiteral("mod"), t(cupom, QStringLiteral("CodDocFiscal")));
            r.Definir(QStringLiteral("nECF"), t(cupom, QStringLiteral("ECF_CX")).isEmpty() ? QStringLiteral("1") : t(cupom, QStringLiteral("ECF_CX")));
            r.Definir(QStringLiteral("nCOO"), t(cupom, QStringLiteral("Número")));
            r.Definir(QStringLiteral("refNFe"), QVariant());
            refs.push_back(std::move(r)); // coupons are not grouped
        }
    } else if (q == u"NFrefSaidaSimplesRemessa") {
        for (const Registro &f : ler(c_, QStringLiteral("select * from DocFiscalRefREC where NUMINT = :N and CodDocFiscal in ('01', '1B', '55') and \"Operação\" = '0' order by ID"),
                                     {{QStringLiteral("N"), e_.Pedido.Numint}})) {
            // The referenced note is found by number, series and supplier, having no direct link
            // to the entry. `coalesce` lets an entry with a null series be compared as a blank
            // one, and the order picks the oldest internal number when several match.
            const auto pag = lerUm(c_, QStringLiteral("select * from DOCPAG where NUMDOC = :D and coalesce(SERDOC, '') = :S and FORNECEDOR = :F order by NUMINT"),
                                   {{QStringLiteral("D"), v(f, QStringLiteral("Número"))},
                                    {QStringLiteral("S"), t(f, QStringLiteral("Série"))},
                                    {QStringLiteral("F"), v(f, QStringLiteral("NumEmitente"))}});
            if (!pag)
                continue;
            // State and CNPJ come from the issuer's registration, while the date, model, series
            // and number come from the reference as it was typed, not from the entry that was
            // found.
            const auto emitente = umPor(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(f, QStringLiteral("NumEmitente")));
            if (!emitente)
                continue;
            Registro r;
            r.Definir(QStringLiteral("refNFe"), v(pag, QStringLiteral("ChaveNFE")));
            r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(emitente, QStringLiteral("ESTADO"))));
            r.Definir(QStringLiteral("AAMM"), aamm(v(f, QStringLiteral("Emissão"))));
            r.Definir(QStringLiteral("CNPJ"), t(emitente, QStringLiteral("CGCCPF")));
            r.Definir(QStringLiteral("mod"), t(f, QStringLiteral("CodDocFiscal")));
            r.Definir(QStringLiteral("serie"), t(f, QStringLiteral("Série")).isEmpty() ? QStringLiteral("0") : t(f, QStringLiteral("Série")));
            r.Definir(QStringLiteral("nNF"), t(f, QStringLiteral("Número")));
            r.Definir(QStringLiteral("Numint"), QVariant());
            r.Definir(QStringLiteral("Tabela"), QStringLiteral("Entrada"));
            r.Definir(QStringLiteral("eProdutorRural"), QStringLiteral("N"));
            r.Definir(QStringLiteral("IE"), QVariant());
            juntar(std::move(r));
        }
    }
    // Assigned even when nothing was found, so a kind of reference not treated above leaves an
    // empty list.
    e_.Referencias = std::move(refs);
}

} // namespace

// The reader lives for this one call. Its cached rows go with it, so the next document sees the
// tables as they are then.
void LerDocumento(EstadoDoConstrutor &estado)
{
    Leitor(estado).Ler();
}

// Accepts a date with time, a plain date or text, as drivers return any of these for the same
// column. Anything else gives an invalid date, which the callers treat as no date at all.
QDateTime LerDataHora(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Rebuilt from the bare date and time, so that a time zone attached by the driver is dropped
    // and the clock reading stays as stored.
    if (valor.typeId() == QMetaType::QDateTime)
        return QDateTime(valor.toDateTime().date(), valor.toDateTime().time());
    if (valor.typeId() == QMetaType::QDate)
        return QDateTime(valor.toDate(), QTime(0, 0));
    const QString s = valor.toString().trimmed();
    // Each form must match the whole text, so the order does not change the result: "2026-03-05"
    // fits just the last one and becomes midnight of that day. Seconds with more than three
    // decimals fit none.
    for (const QString &forma : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                 QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(s, forma);
        if (d.isValid())
            return d;
    }
    return {};
}

// Writes the clock reading unchanged and adds the offset of the zone; no hour is converted. An
// invalid date gives an empty text, which `nuloSeVazio` can turn into a null.
QString DataHoraNoLeiaute(const QDateTime &dataHora, const QTimeZone &fuso)
{
    if (!dataHora.isValid())
        return {};
    // The offset is asked for this very date, because a zone with summer time has a different one
    // in different months.
    const QDateTime local(dataHora.date(), dataHora.time(), fuso);
    const int segundos = fuso.offsetFromUtc(local);
    // The sign is taken apart from the size, so hours and minutes are divided as positive numbers.
    // An offset of -10800 seconds gives 180 minutes and "-03:00"; one of -12600 gives 210 minutes
    // and "-03:30".
    const int minutos = std::abs(segundos) / 60;
    return dataHora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (segundos < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QChar(u'0')).arg(minutos % 60, 2, 10, QChar(u'0'));
}

QString DataNoLeiaute(const QDateTime &data)
{
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString CodigoIBGEDoEstado(const QString &uf) { return tributos::CodigoIBGEDaUF(uf); }

} // namespace nfe::leitura
