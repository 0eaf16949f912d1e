#include "banking/pagamentos/PagamentoEscrituralModelo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "banking/NomeDoArquivoGerado.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/pagamentos/LeiauteBradesco.h"
#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/TextExporter.h"

#include <QDir>
#include <QHash>
#include <memory>

namespace {

// Rows laid out here, for the model to read by the names it was designed with.
class TLinhasDoModeloDePagamento final : public report::ReportDataset {
public:
    TLinhasDoModeloDePagamento(const QString &nome, QStringList campos) : report::ReportDataset(nome), campos_(std::move(campos))
    {
        for (int i = int(campos_.size()) - 1; i >= 0; --i)
            indices_.insert(campos_[i].toLower(), i);
    }
    std::vector<QVariantList> Linhas;
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    bool eof() const override { return atual_ >= Linhas.size(); }
    bool isEmpty() const override { return Linhas.empty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        // every memo of every line asks: one look-up, not a walk over the names
        const auto i = indices_.constFind(campo.toLower());
        if (i == indices_.constEnd())
            return false;
        valor = eof() ? QVariant() : Linhas[atual_].value(*i);
        return true;
    }
    QStringList fieldNames() const override { return campos_; }

private:
    QStringList campos_;
    QHash<QString, int> indices_;
    size_t atual_ = 0;
};

const char *const kCamposDoRegistro[] = {
    "Origem", "IdLcto", "Data do lançamento bancário", "Data de emissão", "Data do pagamento", "Data do vencimento",
    "Número do documento", "Série do documento", "Histórico", "Valor do documento", "Descontos", "Acréscimos",
    "Valor do pagamento", "Tipo de movimento", "DataEnvioPgtoEsc", "Sacador avalista", "Código de barras", "qrCodePIX",
    "Código digitado", "Forma de Pagamento", "CamaraDeCompensacao", "Segmento", "CB - Banco favorecido", "CB - Moeda",
    "CB - DV", "CB - Vencimento", "CB - Valor", "CB - Campo livre", "CNPJ/CPF da empresa", "Nome da empresa",
    "Endereço da empresa", "Número do endereço da empresa", "Complemento do endereço da empresa", "Bairro da empresa",
    "Cidade da empresa", "CEP da empresa", "Estado da empresa", "CNPJ ou CPF do favorecido", "Nome do favorecido",
    "Banco do favorecido", "Agência do favorecido", "Conta do favorecido", "Tipo da conta do favorecido",
    "Forma de pagamento do favorecido", "Endereço do favorecido", "Número do endereço do favorecido",
    "Complemento do endereço do favorecido", "Bairro do favorecido", "Cidade do favorecido", "Estado do Favorecido",
    "Cep do favorecido", "Codconta", "Nome do banco", "Conta corrente debitada", "Dígito da conta corrente debitada",
    "Número da agência debitada", "Dígito da agência debitada"};

const char *const kCamposDoHeader[] = {"CNPJ/CPF da empresa", "Nome da empresa", "Nome do banco", "Conta corrente debitada",
                                       "Dígito da conta corrente debitada", "Número da agência debitada",
                                       "Dígito da agência debitada", "Data da geração", "Sequencial do arquivo", "Número do arquivo"};

// The waiting rows of one origin, in the columns the layout is made from. PEMPRESA is read apart.
const char *const kCondicoesDoModelo =
    " and DIARIO.CODCONTA = :CONTA and DIARIO.DATALAN < :ATE"
    " and (CONTA.DataInicial is null or DIARIO.DATALAN >= CONTA.DataInicial) and DOCUMENT.Tipo = 'Pagamento escritural'";

QString SqlDoModelo(const QString &origem)
{
    const QString empresa = QStringLiteral(
        " FILIAL.ESTAB as Estab, FILIAL.ENDERECO as EndEmp, FILIAL.NUMERO as NumEmp, FILIAL.COMPLEMENT as ComplEmp,"
        " FILIAL.BAIRRO as BairroEmp, FILIAL.CIDADE as CidadeEmp, FILIAL.CEP as CepEmp, FILIAL.ESTADO as UfEmp,"
        " DIARIO.CODCONTA as Codconta, CONTA.NOMEBANCO as NomeBanco, CONTA.CONTA as ContaDeb, CONTA.NUMAGENCIA as AgDeb,"
        " CONTA.NUMBANCO as BancoDeb, DOCUMENT.FORMAPAGAMENTO as FormaDoc");
    const QString favorecido = QStringLiteral(
        " CADASTRO.CGCCPF as CnpjFav, CADASTRO.NOMECAD as NomeFav, FORNEC.CODBANCO as BancoFav, FORNEC.NUMAGENCIA as AgFav,"
        " FORNEC.CONTABANCO as ContaFav, FORNEC.TIPOCONTA as TipoFav, FORNEC.FormaPagamento as FormaFav,"
        " CADASTRO.ENDERECO as EndFav, CADASTRO.NUMERO as NumFav, CADASTRO.COMPLEMENTO as ComplFav, CADASTRO.BAIRRO as BairroFav,"
        " CADASTRO.CIDADE as CidadeFav, CADASTRO.ESTADO as UfFav, CADASTRO.CEP as CepFav,");
    const QString base = QStringLiteral(" from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
                                        " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC");
    const QString cadastro = QStringLiteral(" left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                                            " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR"
                                            " left outer join LOCAL on LOCAL.LOCAL = DOCPAG.LOCAL"
                                            " left outer join FILIAL on FILIAL.FILIAL = LOCAL.FILIAL");
    if (origem == u"PG")
        return QStringLiteral("select DOCPAG.NUMINT as IdLcto, DIARIO.DATALAN as DataLan, DOCPAG.DATAEMI as Emissao,"
                              " DOCPAG.DATAPGTO as Pagamento, DOCPAG.DATAVENC as Vencimento, DOCPAG.NUMDOC as Numero,"
                              " DOCPAG.SERDOC as Serie, DOCPAG.HISTORICO as Historico, DOCPAG.VALORLCTO as ValorDoc,"
                              " DOCPAG.DESCONTO as Desconto, DOCPAG.ACRESCIMO as Acrescimo, DOCPAG.OUTROS as Outros,"
                              " DOCPAG.VALORPAGO as ValorPago, DOCPAG.PgtoEscTipMov as Tipo, DOCPAG.CTRLPAGESC as Envio,"
                              " DOCPAG.SACAVAL as Sacador, DOCPAG.CODBARRAS as Codigo, DOCPAG.qrCodePIX as Pix,"
                              " DOCPAG.CodBarraDigitado as Digitado,")
               + favorecido + empresa + base + QStringLiteral(" join DOCPAG on DOCPAG.NUMLANBCO = DIARIO.NUMLAN") + cadastro
               + QStringLiteral(" where DOCPAG.CTRLPAGESC is null and DOCPAG.DataConfirmacaoPgtoEsc is null"
                                " and DOCPAG.PgtoEscTipMov in ('0', '5', '9')")
               + QString::fromUtf8(kCondicoesDoModelo);
    if (origem == u"VC")
        return QStringLiteral("select DOCPAGVC.Id as IdLcto, DIARIO.DATALAN as DataLan, DOCPAG.DATAEMI as Emissao,"
                              " DOCPAGVC.DATAPGTO as Pagamento, DOCPAGVC.DATAVENC as Vencimento, DOCPAGVC.NUMDOC as Numero,"
                              " DOCPAGVC.SERDOC as Serie, DOCPAG.HISTORICO as Historico, DOCPAGVC.VALOR as ValorDoc,"
                              " DOCPAGVC.DESCONTO as Desconto, DOCPAGVC.ACRESCIMO as Acrescimo, DOCPAGVC.OUTROS as Outros,"
                              " DOCPAGVC.VALORPAGO as ValorPago, DOCPAGVC.PgtoEscTipMov as Tipo, DOCPAGVC.DataEnvioPgtoEsc as Envio,")
               + favorecido + empresa + base
               + QStringLiteral(" join DOCPAGVC on DOCPAGVC.NUMLANBCO = DIARIO.NUMLAN join DOCPAG on DOCPAG.NUMINT = DOCPAGVC.NUMINT")
               + cadastro
               + QStringLiteral(" where DOCPAGVC.DataEnvioPgtoEsc is null and DOCPAGVC.DataConfirmacaoPgtoEsc is null"
                                " and DOCPAGVC.PgtoEscTipMov in ('0', '5', '9')")
               + QString::fromUtf8(kCondicoesDoModelo);
    return QStringLiteral("select DIARIO.NUMLAN as IdLcto, DIARIO.DATALAN as DataLan, DIARIO.NUMDOC as Numero,"
                          " DIARIO.HISTORICO as Historico, DIARIO.VALOR as ValorPago, DIARIO.PgtoEscTipMov as Tipo,"
                          " DIARIO.DataEnvioPgtoEsc as Envio, DESTFIL.ESTAB as EstabFav, DESTINO.NUMBANCO as BancoFav,"
                          " DESTINO.NUMAGENCIA as AgFav, DESTINO.CONTA as ContaFav, DESTINO.TIPOCONTA as TipoFav,")
           + empresa + base
           + QStringLiteral(" join DIARIO ENTRADA on ENTRADA.NUMLANORI = DIARIO.NUMLAN"
                            " join CONTA DESTINO on DESTINO.CODCONTA = ENTRADA.CODCONTA"
                            " left outer join FILIAL DESTFIL on DESTFIL.FILIAL = DESTINO.FILIAL"
                            " left outer join FILIAL on FILIAL.FILIAL = CONTA.FILIAL"
                            " where DIARIO.TRANSF = 'S' and DIARIO.DataEnvioPgtoEsc is null and DIARIO.DataConfirmacaoPgtoEsc is null"
                            " and DIARIO.PgtoEscTipMov in ('0', '5', '9')")
           + QString::fromUtf8(kCondicoesDoModelo);
}

QVariant CampoDoModelo(db::Dataset &d, const char *nome)
{
    db::Field *f = d.findField(QString::fromUtf8(nome));
    return f ? f->value() : QVariant();
}

QString TextoDoModelo(db::Dataset &d, const char *nome)
{
    db::Field *f = d.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asString() : QString();
}

double NumeroDoModelo(db::Dataset &d, const char *nome)
{
    db::Field *f = d.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

struct TEmpresaDoModelo {
    QString Cgc, Razao;
};

TEmpresaDoModelo LerEmpresaDoModelo(db::Connection &empresa)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select CGC, RAZAO_SOC from PEMPRESA"));
    d.open();
    return {TextoDoModelo(d, "CGC"), TextoDoModelo(d, "RAZAO_SOC")};
}

// One origin's rows, laid out in the fields' order.
void LerRegistrosDoModelo(db::Connection &empresa, const QString &origem, int conta, const QDate &data, const TEmpresaDoModelo &emp,
                          std::vector<QVariantList> &linhas)
{
    db::Dataset d;
    d.setConnection(&empresa);
    QStringList sql{SqlDoModelo(origem)};
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(sql);
    d.setSql(sql);
    d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(data.addDays(1), QTime(0, 0)));
    d.open();
    const bool di = origem == u"DI";
    for (; !d.eof(); d.next()) {
        const QString codigo = di ? QString() : TextoDoModelo(d, "Codigo");
        const bool temCodigo = !codigo.trimmed().isEmpty();
        const QString formaDoc = TextoDoModelo(d, "FormaDoc");
        const QString forma = di ? QString() : (!formaDoc.isEmpty() && formaDoc != u"N" ? formaDoc : TextoDoModelo(d, "FormaFav"));
        const QString raiz = emp.Cgc.left(8);
        const QString cnpjEmpresa = raiz + TextoDoModelo(d, "Estab");
        const QString cnpjFavorecido = di ? raiz + TextoDoModelo(d, "EstabFav") : TextoDoModelo(d, "CnpjFav");
        TDadosDaForma f{origem, codigo, forma, TextoDoModelo(d, "BancoDeb"), emp.Cgc, cnpjFavorecido, TextoDoModelo(d, "TipoFav"),
                        TextoDoModelo(d, "BancoDeb"), TextoDoModelo(d, "BancoFav")};
        QVariantList l;
        l << origem << CampoDoModelo(d, "IdLcto") << CampoDoModelo(d, "DataLan");
        l << (di ? CampoDoModelo(d, "DataLan") : CampoDoModelo(d, "Emissao"));
        l << (di ? CampoDoModelo(d, "DataLan") : CampoDoModelo(d, "Pagamento"));
        l << (di ? CampoDoModelo(d, "DataLan") : CampoDoModelo(d, "Vencimento"));
        QVariant numero = CampoDoModelo(d, "Numero");
        if (di) {
            bool ok = false;
            const qint64 n = numero.toString().trimmed().toLongLong(&ok);
            numero = ok ? QVariant(n) : QVariant();
        }
        l << numero << (di ? QVariant() : CampoDoModelo(d, "Serie")) << CampoDoModelo(d, "Historico");
        l << (di ? CampoDoModelo(d, "ValorPago") : CampoDoModelo(d, "ValorDoc"));
        l << (di ? 0.0 : NumeroDoModelo(d, "Desconto")) << (di ? 0.0 : NumeroDoModelo(d, "Acrescimo") + NumeroDoModelo(d, "Outros"));
        l << CampoDoModelo(d, "ValorPago") << CampoDoModelo(d, "Tipo") << CampoDoModelo(d, "Envio");
        const bool pg = origem == u"PG";
        l << (pg ? CampoDoModelo(d, "Sacador") : QVariant()) << (pg ? CampoDoModelo(d, "Codigo") : QVariant())
          << (pg ? CampoDoModelo(d, "Pix") : QVariant());
        l << (pg ? QVariant(temCodigo ? TextoDoModelo(d, "Digitado") : QStringLiteral("N")) : QVariant());
        l << FormaDePagamentoDoRegistro(f) << CamaraDeCompensacao(origem, forma) << SegmentoDoRegistro(origem, codigo, forma);
        if (pg && temCodigo && !forma.isEmpty() && forma != u"5") {
            const TCodigoDeBarras b = LerCodigoDeBarras(codigo, TextoDoModelo(d, "Digitado") == u"S");
            l << b.Banco << b.Moeda << b.Digito << b.Fator << b.Valor << b.Livre;
        } else {
            for (int i = 0; i < 6; ++i)
                l << QVariant();
        }
        l << cnpjEmpresa << emp.Razao << CampoDoModelo(d, "EndEmp") << CampoDoModelo(d, "NumEmp") << CampoDoModelo(d, "ComplEmp")
          << CampoDoModelo(d, "BairroEmp") << CampoDoModelo(d, "CidadeEmp") << CampoDoModelo(d, "CepEmp") << CampoDoModelo(d, "UfEmp");
        l << cnpjFavorecido << (di ? QVariant(emp.Razao) : CampoDoModelo(d, "NomeFav")) << CampoDoModelo(d, "BancoFav")
          << CampoDoModelo(d, "AgFav") << CampoDoModelo(d, "ContaFav") << CampoDoModelo(d, "TipoFav");
        l << (di ? QVariant() : QVariant(forma));
        for (const char *c : {"EndFav", "NumFav", "ComplFav", "BairroFav", "CidadeFav", "UfFav", "CepFav"})
            l << (di ? QVariant() : CampoDoModelo(d, c));
        const QString contaDeb = TextoDoModelo(d, "ContaDeb"), agDeb = TextoDoModelo(d, "AgDeb");
        l << CampoDoModelo(d, "Codconta") << CampoDoModelo(d, "NomeBanco") << contaDeb.left(10) << contaDeb.mid(10, 2) << agDeb.left(5)
          << agDeb.mid(5, 1);
        linhas.push_back(l);
    }
}

// The built-in selection: by payment code, favoured bank, origin, date and id.
std::vector<QVariantList> RegistrosDoModelo(db::Connection &empresa, int conta, const QDate &data)
{
    const TEmpresaDoModelo emp = LerEmpresaDoModelo(empresa);
    std::vector<QVariantList> linhas;
    for (const char *o : {"PG", "VC", "DI"})
        LerRegistrosDoModelo(empresa, QString::fromLatin1(o), conta, data, emp, linhas);
    const QStringList campos = CamposDoRegistroDePagamento();
    const int forma = campos.indexOf(QStringLiteral("Forma de Pagamento")), banco = campos.indexOf(QStringLiteral("CB - Banco favorecido"));
    const int dataLan = campos.indexOf(QString::fromUtf8("Data do lançamento bancário"));
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList &a, const QVariantList &b) {
        const auto chave = [&](const QVariantList &l) {
            return std::make_tuple(l[forma].toString(), l[banco].toString(), l[0].toString(), l[dataLan].toDateTime(), l[1].toLongLong());
        };
        return chave(a) < chave(b);
    });
    return linhas;
}

struct TContaDoModelo {
    QByteArray Modelo;
    QString Expressao, Pasta;
    qint64 NumSeqBr = 0;
    QVariantList Header;  // without the sequence and the file's number
};

TContaDoModelo LerContaDoModelo(db::Connection &empresa, int conta, const QDate &data)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select c.ModeloPagamentoInt, c.ExpressaoArqPagamento, c.PastaIntercambio, c.NUMSEQBR, c.NOMEBANCO, c.CONTA,"
                            " c.NUMAGENCIA, fil.ESTAB from CONTA c left join FILIAL fil on fil.FILIAL = c.FILIAL where c.CODCONTA = :C"));
    d.paramByName(QStringLiteral("C")).setValue(conta);
    d.open();
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Conta %1 não foi encontrada").arg(conta));
    const TEmpresaDoModelo emp = LerEmpresaDoModelo(empresa);
    TContaDoModelo c;
    c.Modelo = d.field(0).isNull() ? QByteArray() : d.field(0).value().toByteArray();
    c.Expressao = TextoDoModelo(d, "ExpressaoArqPagamento");
    c.Pasta = TextoDoModelo(d, "PastaIntercambio");
    c.NumSeqBr = static_cast<qint64>(NumeroDoModelo(d, "NUMSEQBR"));
    const QString numConta = TextoDoModelo(d, "CONTA"), agencia = TextoDoModelo(d, "NUMAGENCIA");
    c.Header << emp.Cgc.left(8) + TextoDoModelo(d, "ESTAB") << emp.Razao << TextoDoModelo(d, "NOMEBANCO") << numConta.left(10)
             << numConta.mid(10, 2) << agencia.left(5) << agencia.mid(5, 1) << QDateTime(data, QTime(0, 0));
    return c;
}

// One file laid out: its rows' keys and its bytes.
struct TArquivoDoModelo {
    QString Caminho;
    std::vector<std::pair<QString, qint64>> Chaves;
    QByteArray Bytes;
    int Numero = 0;
    bool Pix = false;
};

QByteArray MontarTextoDoModelo(const QByteArray &modelo, const QStringList &camposDoHeader, const QVariantList &header,
                               std::unique_ptr<report::ReportDataset> registros, db::Dataset *registrosDoBanco)
{
    auto cabecalho = std::make_unique<TLinhasDoModeloDePagamento>(QStringLiteral("frpCampos"), camposDoHeader);
    cabecalho->Linhas.push_back(header);
    report::Report relatorio;
    relatorio.addDataset(std::move(cabecalho));
    if (registrosDoBanco)
        relatorio.addDataset(QStringLiteral("frpRegistro"), *registrosDoBanco);
    else
        relatorio.addDataset(std::move(registros));
    relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
    try {
        CarregarModeloNoRelatorio(modelo, relatorio);
        if (!relatorio.prepare())
            throw EErro(QString::fromUtf8("O arquivo de remessa não foi gerado"));
        report::TextExportOptions opcoes;
        opcoes.pageBreaks = false;
        return report::TextExporter(opcoes).toBytes(relatorio.prepared());
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

void MarcarArquivoDoModelo(db::Connection &empresa, const TArquivoDoModelo &a, int conta, const QDate &data, qint64 seqVista)
{
    QHash<QString, QString> comandos;
    db::Params p;
    p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(data, QTime(0, 0)));
    db::Param &chave = p.add(db::Param(QStringLiteral("ID")));
    for (const auto &[origem, id] : a.Chaves) {
        auto comando = comandos.find(origem);
        if (comando == comandos.end()) {
            const TTabelaDoPagamento *t = TabelaDoPagamento(origem);
            if (!t)
                throw EErro(QString::fromUtf8("Origem do pagamento está indefinida"));
            comando = comandos.insert(origem, ComandoDeMarcarEnviado(*t));
        }
        chave.setValue(id);
        ConferirMarcado(empresa.execute(*comando, p), origem, id);
    }
    const QDateTime inicio = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    const QDateTime termino = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    RegistrarArquivoDePagamento(empresa, conta, data, a.Numero, inicio, termino, seqVista);
}

QString CaminhoNaPasta(const QString &pasta, const QString &nome)
{
    return pasta.trimmed().isEmpty() ? nome : QDir(pasta.trimmed()).filePath(nome);
}

}

bool UsarRegistroPgtEsc()
{
    return PersonalizacaoCliente03() || PersonalizacaoCliente07() || PersonalizacaoCliente15() || PersonalizacaoCliente17()
           || PersonalizacaoCliente23() || PersonalizacaoCliente30();
}

QStringList CamposDoRegistroDePagamento()
{
    QStringList r;
    for (const char *c : kCamposDoRegistro)
        r << QString::fromUtf8(c);
    return r;
}

QStringList CamposDoHeaderDePagamento()
{
    QStringList r;
    for (const char *c : kCamposDoHeader)
        r << QString::fromUtf8(c);
    return r;
}

QVariant FormaDePagamentoDoRegistro(const TDadosDaForma &d)
{
    if (d.Origem == u"DI") {
        if (d.BancoOrigem != d.BancoDestino)
            return QStringLiteral("07");
        if (d.TipoConta == u"1")
            return QStringLiteral("06");
        if (d.TipoConta == u"2")
            return QStringLiteral("05");
        return {};
    }
    const QString fp = d.Forma;
    if (d.Origem == u"PG" && !d.CodigoDeBarras.trimmed().isEmpty()) {
        if (fp == u"5")
            return QStringLiteral("13");
        if (fp == u"1" && d.CodigoDeBarras.left(3) != d.BancoDebitado)
            return QStringLiteral("31");
        return QStringLiteral("30");
    }
    const bool mesmaRaiz = d.CnpjEmpresa.left(8) == d.CnpjFavorecido.left(8);
    if (fp == u"4")
        return QStringLiteral("10");
    if (fp == u"6")
        return QStringLiteral("02");
    if (fp == u"3" || fp == u"7" || fp == u"8")
        return mesmaRaiz ? QStringLiteral("07") : QStringLiteral("03");
    if (fp == u"2") {
        if (!mesmaRaiz)
            return QStringLiteral("01");
        if (d.TipoConta == u"1")
            return QStringLiteral("06");
        if (d.TipoConta == u"2")
            return QStringLiteral("05");
    }
    return QStringLiteral("00");
}

QString CamaraDeCompensacao(const QString &origem, const QString &forma)
{
    if (origem == u"DI")
        return QStringLiteral("000");
    if (forma == u"7" || forma == u"8")
        return QStringLiteral("018");
    return forma == u"3" ? QStringLiteral("700") : QStringLiteral("000");
}

QString SegmentoDoRegistro(const QString &origem, const QString &codigoDeBarras, const QString &forma)
{
    if (origem != u"PG" || codigoDeBarras.trimmed().isEmpty())
        return QStringLiteral("A");
    return forma == u"5" ? QStringLiteral("O") : QStringLiteral("J");
}

QString FormarNomeDoArquivoDePagamento(const QString &expressao, const QDate &data, int conta)
{
    return banking::NomeDoArquivoPelaExpressao(expressao, conta, data.toString(QStringLiteral("yyyyMMdd")));
}

QString NomeDoArquivoPix(const QString &nome)
{
    if (nome.size() <= 4)
        return u'X' + nome;
    return nome.left(nome.size() - 4) + u'X' + nome.right(4);
}

TArquivosDePagamento GerarArquivosPgtoEscritural(db::Connection &empresa, int conta, const QDate &data, const TOpcoesDaGeracaoDePagamento &opcoes)
{
    QStringList avisos = PublicarArquivosPendentes(empresa);
    const std::vector<QVariantList> embutidos = RegistrosDoModelo(empresa, conta, data);
    if (embutidos.empty())
        throw EErro(QString::fromUtf8("Não há pagamento a ser enviado"));
    const TContaDoModelo c = LerContaDoModelo(empresa, conta, data);
    if (c.Modelo.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Modelo do arquivo de remessa não foi definido"));
    const bool funcao = opcoes.ModoFuncao < 0 ? UsarRegistroPgtEsc() : opcoes.ModoFuncao == 1;
    const QStringList camposDoHeader = CamposDoHeaderDePagamento();
    int numero = ProximoArquivoDePagamentoDoDia(empresa, conta, data);
    qint64 seq = c.NumSeqBr;

    std::vector<TArquivoDoModelo> arquivos;
    const auto header = [&](const TArquivoDoModelo &a) {
        QVariantList h = c.Header;
        h << seq + 1 << a.Numero;
        return h;
    };
    if (!funcao) {
        TArquivoDoModelo a;
        a.Caminho = CaminhoNaPasta(c.Pasta, FormarNomeDoArquivoDePagamento(c.Expressao, data, conta));
        a.Numero = numero;
        for (const QVariantList &l : embutidos)
            a.Chaves.emplace_back(l[0].toString(), l[1].toLongLong());
        auto registros = std::make_unique<TLinhasDoModeloDePagamento>(QStringLiteral("frpRegistro"), CamposDoRegistroDePagamento());
        registros->Linhas = embutidos;
        a.Bytes = MontarTextoDoModelo(c.Modelo, camposDoHeader, header(a), std::move(registros), nullptr);
        arquivos.push_back(std::move(a));
    } else {
        for (const bool pix : {false, true}) {
            db::Dataset d{QStringLiteral("Registro")};
            d.setConnection(&empresa);
            d.setSql(QStringLiteral("select * from dbo.RegistroPgtEsc(:DATAGER, :CONTA) R where coalesce(R.pix, 'N') = '%1' order by 1, 2")
                         .arg(pix ? QStringLiteral("S") : QStringLiteral("N")));
            d.paramByName(QStringLiteral("DATAGER")).setValue(QDateTime(data, QTime(0, 0)));
            d.paramByName(QStringLiteral("CONTA")).setValue(conta);
            d.open();
            if (d.isEmpty())
                continue;
            TArquivoDoModelo a;
            const QString nome = FormarNomeDoArquivoDePagamento(c.Expressao, data, conta);
            a.Caminho = CaminhoNaPasta(c.Pasta, pix ? NomeDoArquivoPix(nome) : nome);
            a.Numero = numero;
            a.Pix = pix;
            for (d.first(); !d.eof(); d.next())
                a.Chaves.emplace_back(d.fieldByName(QStringLiteral("Origem")).asString().trimmed(),
                                      d.fieldByName(QStringLiteral("IdLcto")).value().toLongLong());
            d.first();
            a.Bytes = MontarTextoDoModelo(c.Modelo, camposDoHeader, header(a), nullptr, &d);
            arquivos.push_back(std::move(a));
            ++numero;
            ++seq;
        }
    }
    TArquivosDePagamento r;
    r.Avisos = avisos;
    if (arquivos.empty())
        return r;
    if (opcoes.AntesDeMarcar)
        opcoes.AntesDeMarcar();

    TArquivosAposCommit gravacao(empresa);
    empresa.beginTransaction();
    try {
        qint64 vista = c.NumSeqBr;
        for (const TArquivoDoModelo &a : arquivos) {
            MarcarArquivoDoModelo(empresa, a, conta, data, vista++);
            QStringList pagamentos;
            for (const auto &[origem, id] : a.Chaves)
                pagamentos << QStringLiteral("%1 %2").arg(origem).arg(id);
            gravacao.Gravar(a.Caminho, a.Bytes,
                            QString::fromUtf8("dos pagamentos da conta %1 de %2 (%3: %4)")
                                .arg(conta)
                                .arg(data.toString(QStringLiteral("dd/MM/yyyy")), Quantidade(pagamentos.size(), "pagamento", "pagamentos"),
                                     pagamentos.join(QStringLiteral(", "))));
        }
        if (opcoes.AntesDoCommit)
            opcoes.AntesDoCommit();
        empresa.commit();
    } catch (...) {
        if (empresa.inTransaction())
            empresa.rollback();
        throw;
    }
    gravacao.Publicar();
    for (const TArquivoDoModelo &a : arquivos) {
        (a.Pix ? r.Pix : r.Normal) = a.Caminho;
        (a.Pix ? r.RegistrosPix : r.Registros) = int(a.Chaves.size());
    }
    return r;
}

QString MensagemDaGeracaoDePagamento(const TArquivosDePagamento &r)
{
    if (!r.Normal.isEmpty() && !r.Pix.isEmpty())
        return QString::fromUtf8("Arquivos '%1 e %2' foram gerados com sucesso").arg(r.Normal, r.Pix);
    if (!r.Normal.isEmpty())
        return QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(r.Normal);
    if (!r.Pix.isEmpty())
        return QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(r.Pix);
    return QString::fromUtf8("Nenhum documento a enviar foi encontrado");
}

TPgtoEscrituralGerar::TPgtoEscrituralGerar(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralGerar"));
    setWindowTitle(QStringLiteral("Pagamento escritural"));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(std::make_unique<TLinhasDoModeloDePagamento>(QStringLiteral("frpCampos"), CamposDoHeaderDePagamento()));
    Relatorio.addDataset(std::make_unique<TLinhasDoModeloDePagamento>(QStringLiteral("frpRegistro"), CamposDoRegistroDePagamento()));
    Relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    Relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
}
