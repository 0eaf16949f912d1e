/*
 * Turns payments and account settings into the 500-character records of a Bradesco remittance, and
 * supplies the field tables and code texts needed to read the bank's returns. Each builder fills a
 * map of named values and hands it to MontarRegistroFixo with the tables that place them; a
 * payment record joins the common table with two more, chosen by payment mode and bank. The names
 * in the tables must match the keys put in the map. Nothing is kept between calls, so the caller
 * counts the records, adds up the total and joins header, payments and trailer in that order.
 */
#include "banking/pagamentos/LeiauteBradesco.h"

#include "Repositorio/core/Documentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <QLocale>

namespace {

// An entry gives the first position counted from 1, the width, the kind of field and the source. A
// source in inner single quotes is written as that literal text; any other is a key of the value
// map. NumeroRemessa, at 69 with width 5, ends at 73, so the next entry starts at 74.
constexpr TCampoFixo kHeader[] = {
    {1, 1, 'N', "'0'"},
    {2, 8, 'A', "IdPgtoEscritural"},
    {10, 1, 'N', "'2'"},
    {11, 1, 'N', "'0'"},
    {12, 8, 'A', "CnpjRaiz"},
    {20, 4, 'A', "CnpjFilial"},
    {24, 2, 'A', "CnpjDigitos"},
    {26, 40, 'A', "NomePgtoEscritural"},
    {66, 2, 'N', "'20'"},
    {68, 1, 'N', "'1'"},
    {69, 5, 'N', "NumeroRemessa"},
    {74, 5, 'N', "'00000'"},
    {79, 8, 'D', "DataEnvio"},
    {87, 6, 'N', "Hora"},
    {106, 1, 'N', "'0'"},
    {107, 74, 'A', "CodConta"},
    {495, 6, 'N', "'000001'"},
};

// The fields shared by the payment modes. The gaps left here, such as 96 to 119, 136 to 150 and
// 191 to 204, are where the tables of each mode write, so a field added here must not cover a
// position that one of those tables uses.
constexpr TCampoFixo kComuns[] = {
    {1, 1, 'N', "'1'"},
    {2, 1, 'N', "TipoInscricao"},
    {3, 15, 'N', "Inscricao"},
    {18, 30, 'A', "Nome"},
    {48, 40, 'A', "Endereco"},
    {88, 5, 'A', "Cep5"},
    {93, 3, 'A', "Cep3"},
    {120, 2, 'A', "Origem"},
    {122, 14, 'N', "IdLcto"},
    {166, 8, 'D', "Data"},
    {174, 8, 'D', "Emissao"},
    {182, 8, 'D', "DataDesconto"},
    {190, 1, 'N', "'0'"},
    {205, 15, 'V', "ValorPago"},
    {220, 15, 'V', "Desconto"},
    {235, 15, 'V', "Acrescimo"},
    {252, 10, 'N', "Numero"},
    {262, 2, 'A', "Serie"},
    {266, 8, 'D', "Data"},
    {277, 2, 'N', "'01'"},
    {289, 1, 'N', "TipoMov"},
    {290, 2, 'A', "CodigoMov"},
    {414, 2, 'N', "'00'"},
    {416, 35, 'A', "Historico"},
    {473, 5, 'N', "'00000'"},
    {480, 7, 'A', "ContaComplementar"},
    {495, 6, 'N', "Sequencia"},
};

// Credit in a Bradesco account, and DOC/TED to another bank (its bank and modality differ).
constexpr TCampoFixo kContaDoFavorecido[] = {
    {99, 5, 'R', "Agencia"},
    {104, 1, 'A', "AgenciaDigito"},
    {105, 3, 'N', "'000'"},
    {108, 10, 'R', "Conta"},
    {118, 2, 'A', "ContaDigito"},
    {136, 3, 'N', "'000'"},
    {139, 12, 'N', "'000000000000'"},
    {191, 4, 'N', "'0000'"},
    {195, 10, 'V', "ValorDocumento"},
    {250, 2, 'N', "'05'"},
};

// Joined to kContaDoFavorecido when the payee's bank is 237. It fills the bank, the modality and
// the account type, which are the places where kDocTed differs.
constexpr TCampoFixo kCredito[] = {
    {96, 3, 'N', "'237'"},
    {264, 2, 'N', "'01'"},
    {479, 1, 'A', "TipoConta"},
};

// Takes the place of kCredito for a payee in another bank: the bank and the modality come from the
// payment, and 374 to 382 carry the transfer's own fields.
constexpr TCampoFixo kDocTed[] = {
    {96, 3, 'A', "Banco"},
    {264, 2, 'N', "Modalidade"},
    {374, 1, 'A', "TipoDocTed"},
    {375, 6, 'N', "'000000'"},
    {381, 2, 'N', "'01'"},
    {479, 1, 'N', "'0'"},
};

// The bill's fields that do not depend on the issuing bank. BoletoLivre fills 374 to 398 with the
// 25 characters of the free field, and the digit and the currency follow at 399 and 400. One of
// the two tables below completes positions 96 to 150.
constexpr TCampoFixo kBoleto[] = {
    {191, 4, 'A', "BoletoFator"},
    {195, 10, 'R', "BoletoValor"},
    {250, 2, 'N', "'04'"},
    {264, 2, 'N', "'31'"},
    {332, 40, 'A', "SacadorAvalista"},
    {374, 25, 'A', "BoletoLivre"},
    {399, 1, 'A', "BoletoDigito"},
    {400, 1, 'A', "BoletoMoeda"},
    {479, 1, 'N', "'0'"},
};

// For a bill issued by bank 237, the payee's account positions are filled with the agency,
// account, portfolio and bill number taken from the bar code, not from the payee's registration.
constexpr TCampoFixo kBoletoBradesco[] = {
    {96, 3, 'N', "'237'"},
    {99, 1, 'N', "'0'"},
    {100, 4, 'A', "BoletoAgencia"},
    {104, 1, 'A', "BoletoAgenciaDigito"},
    {105, 6, 'N', "'000000'"},
    {111, 7, 'A', "BoletoConta"},
    {118, 1, 'A', "BoletoContaDigito"},
    {136, 1, 'N', "'0'"},
    {137, 2, 'A', "BoletoCarteira"},
    {139, 1, 'N', "'0'"},
    {140, 11, 'A', "BoletoNossoNumero"},
};

// For a bill of another bank only its number is sent; the account positions go as zeros, because
// the free field is split into agency and account for Bradesco alone.
constexpr TCampoFixo kBoletoOutroBanco[] = {
    {96, 3, 'A', "BoletoBanco"},
    {99, 5, 'N', "'00000'"},
    {104, 1, 'N', "'0'"},
    {105, 13, 'N', "'0000000000000'"},
    {118, 2, 'N', "'00'"},
    {136, 3, 'N', "'000'"},
    {139, 12, 'N', "'000000000000'"},
};

// Quantidade is written twice because the number of records in the file is also the trailer's own
// sequence number, the trailer being the last record.
constexpr TCampoFixo kTrailer[] = {
    {1, 1, 'N', "'9'"},
    {2, 6, 'N', "Quantidade"},
    {8, 17, 'V', "Total"},
    {495, 6, 'N', "Quantidade"},
};

// CodConta is read at 107 with width 74, exactly where kHeader wrote it, so the account's code
// sent in the remittance can be read from the return. Moving one entry requires moving the other.
constexpr TCampoFixo kHeaderDeRetorno[] = {
    {1, 1, 'A', "Tipo"},
    {12, 8, 'A', "CnpjRaiz"},
    {20, 4, 'A', "CnpjFilial"},
    {24, 2, 'A', "CnpjDigitos"},
    {68, 1, 'A', "TipoRetorno"},
    {107, 74, 'A', "CodConta"},
};

// Origem and IdLcto sit at 120 and 122 as in kComuns, and together they identify the payment a
// return record speaks of. Ocorrencias has ten characters, room for five of the two-character
// codes of kOcorrencias.
constexpr TCampoFixo kRetorno[] = {
    {1, 1, 'A', "Tipo"},
    {120, 2, 'A', "Origem"},
    {122, 14, 'N', "IdLcto"},
    {166, 8, 'D', "Vencimento"},
    {205, 15, 'V', "Valor"},
    {266, 8, 'D', "Pagamento"},
    {279, 10, 'A', "Ocorrencias"},
    {289, 1, 'A', "TipoMov"},
    {373, 1, 'A', "Nivel"},
};

struct TOcorrencia {
    const char *Codigo;
    const char *Descricao;
};

// The search compares whole codes, so a code must keep its two characters and its capitals.
// Descriptions are UTF-8, since at least one has an accented letter.
constexpr TOcorrencia kOcorrencias[] = {
    {"AA", "ARQUIVO DUPLICADO"},
    {"AB", "DATA LIMITE PARA DESCONTO SEM VALOR CORRESPONDENTE"},
    {"AC", "TIPO DE SERVICO INVALIDO"},
    {"AD", "MODALIDADE DE PAGAMENTO INVALIDA"},
    {"AE", "TIPO DE INSCRICAO E IDENTIFICACAO DO CLIENTE PAGADOR INCOMPATIVEIS"},
    {"AF", "VALORES NAO NUMERICOS"},
    {"AG", "TIPO DE INSCRICAO E IDENTIFICACAO DO FAVORECIDO INCOMPATIVEIS"},
    {"AJ", "TIPO DE MOVIMENTO INVALIDO"},
    {"AL", "BANCO,AGENCIA OU CONTA INVALIDOS"},
    {"AM", "AGENCIA DO FAVORECIDO INVALIDA"},
    {"AN", "CONTA CORRENTE DO FAVORECIDO INVALIDA"},
    {"AO", "NOME DO FAVORECIDO NAO INFORMADO"},
    {"AQ", "TIPO DE MOEDA INVALIDO"},
    {"AT", "CGC/CPF DO FAVORECIDO INVALIDO"},
    {"AU", "ENDERECO DO FAVORECIDO NAO INFORMADO"},
    {"AX", "CEP DO FAVORECIDO INVALIDO"},
    {"AY", "ALTERACAO INVALIDA;BANCO ANTERIOR BRADESCO"},
    {"AZ", "CODIGO DO BANCO FAVORECIDO INVALIDO"},
    {"BD", "PAGAMENTO AGENDADO"},
    {"BE", "HORA DE GRAVACAO INVALIDA"},
    {"BF", "IDENTIFICACAO DA EMPRESA NO BANCO INVALIDA"},
    {"BG", "CGC/CPF DO PAGADOR INVALIDO"},
    {"BH", "TIPO DE INSCRICAO DO CLIENTE FAVORECIDO INVALIDO"},
    {"BI", "DATA DE VENCIMENTO INVALIDA OU NAO PREENCHIDA"},
    {"BJ", "DATA DE EMISSAO DO DOCUMENTO INVALIDA"},
    {"BL", "DATA LIMITE PARA DESCONTO INVALIDA"},
    {"BN", "DATA PARA EFETIVACAO ANTERIOR A DO PROCESSAMENTO"},
    {"BO", "CLIENTE NAO CADASTRADO"},
    {"BP", "IDENTIFICACAO DE TITULO BRADESCO DIVERGENTE DA ORIGINAL"},
    {"BQ", "DATA DO DOCUMENTO POSTERIOR AO VENCIMENTO"},
    {"BT", "DESAUTORIZACAO EFETUADA"},
    {"BU", "ALTERACAO EFETUADA"},
    {"BV", "EXCLUSAO EFETUADA"},
    {"BW", "PAGAMENTO EFETUADO"},
    {"FA", "CODIGO DE ORIGEM INVALIDO"},
    {"FB", "DATA DE GRAVACAO DO ARQUIVO INVALIDA"},
    {"FC", "TIPO DE DOCUMENTO INVALIDO"},
    {"FE", "NUMERO DE PAGAMENTO INVALIDO"},
    {"FF", "VALOR DE DESCONTO SEM DATA LIMITE"},
    {"FG", "DATA LIMITE PARA DESCONTO POSTERIOR AO VENCIMENTO"},
    {"FH", "FALTA NUMERO E/OU SERIE DO DOCUMENTO"},
    {"FI", "EXCLUSAO DE AGENDAMENTO NAO DISPONIVEL"},
    {"FJ", "SOMA DOS VALORES NAO CONFERE"},
    {"FK", "FALTA VALOR DE PAGAMENTO"},
    {"FL", "MODALIDADE DE PAGAMENTO INVALIDA PARA O CONTRATO"},
    {"FM", "CODIGO DE MOVIMENTO INVALIDO"},
    {"FN", "TENTATIVA DE INCLUSAO DE REGISTRO EXISTENTE"},
    {"FO", "TENTATIVA DE ALTERACAO PARA REGISTRO INEXISTENTE"},
    {"FP", "TENTATIVA DE EFETIVACAO DE AGENDAMENTO NAO DISPONIVEL"},
    {"FQ", "TENTATIVA DE DESAUTORIZACAO DE AGENDAMENTO NAO DISPONIVEL"},
    {"FR", "AUTORIZACAO DE AGENDAMENTO SEM DATA DE EFETIVACAO E SEM DATA DE VENCIMENTO"},
    {"FS", "TITULO EM AGENDAMENTO;PEDIDO DE CONFIRMACAO"},
    {"FT", "TIPO DE INSCRICAO DO CLIENTE PAGADOR INVALIDO"},
    {"FU", "CONTRATO INEXISTENTE OU INATIVO"},
    {"FV", "CLIENTE COM CONVENIO CANCELADO"},
    {"FW", "VALOR AUTORIZADO INFERIOR AO ORIGINAL"},
    {"FX", "ESTA FALTANDO REGISTRO HEADER"},
    {"FZ", "VALOR AUTORIZADO NAO CONFERE PARA PAGAMENTO EM ATRASO"},
    {"F0", "AGENDAMENTO EM ATRASO;NAO PERMITIDO PELO CONVENIO"},
    {"F1", "TENTATIVA DE AGENDAMENTO COM DESCONTO, FORA DO PRAZO"},
    {"F4", "FALTA REGISTRO TRAILLER"},
    {"F5", "VALOR DO TRAILLER NAO CONFERE"},
    {"F6", "QUANTIDADE DE REGISTROS DO TRAILLER NAO CONFERE"},
    {"F7", "TENTATIVA DE ALTERACAO INVALIDA;PAGAMENTO JA ENVIADO AO BRADESCO INSTANTANEO"},
    {"F8", "DOC ENVIADO APOS HORARIO ESTIPULADO"},
    {"F9", "TENTATIVA DE INCLUSAO DE REGISTRO EXISTENTE EM HISTORICO"},
    {"GA", "TIPO DE DOC INVALIDO"},
    {"GB", "NUMERO DO DOC INVALIDO"},
    {"GC", "FINALIDADE DO DOC INVALIDA OU INEXISTENTE"},
    {"GD", "CONTA CORRENTE DO FAVORECIDO ENCERRADA"},
    {"GE", "CONTA CORRENTE DO FAVORECIDO NAO RECADASTRADA"},
    {"GF", "INCLUSAO DE PAGAMENTO VIA MODALIDADE 30 NAO PERMITIDA"},
    {"GG", "CAMPO LIVRE DO CODIGO DE BARRAS (LINHA DIGITAVEL) INVALIDO"},
    {"GH", "DIGITO VERIFICADOR DO CODIGO DE BARRAS INVALIDO"},
    {"GI", "CODIGO DA MOEDA DA LINHA DIGITAVEL INVALIDO"},
    {"GJ", "CONTA DE POUPANCA DO FAVORECIDO INVALIDA"},
    {"GK", "CONTA DE POUPANCA DO FAVORECIDO NAO RECADASTRADA"},
    {"GL", "CONTA DE POUPANCA DO FAVORECIDO NAO ENCONTRADA"},
    {"GM", "PAGAMENTO 3(TRES) DIAS APOS O VENCIMENTO"},
    {"GN", "CONTA COMPLEMENTAR INVALIDA"},
    {"GO", "INCLUSAO DE DOC PARA BANCO 237 NAO PERMITIDO"},
    {"GP", "CGC/CPF DO FAVORECIDO DIVERGENTE DO CADASTRO DO BANCO"},
    {"GQ", "TIPO DE DOC NAO PERMITIDO VIA SISTEMA ELETRONICO"},
    {"GR", "ALTERACAO INVALIDA; PAGAMENTO JA ENVIADO A AGENCIA PAGADORA"},
    {"GS", "LIMITE DE PAGAMENTO EXCEDIDO.FALE COM O GERENTE DA SUA AGENCIA"},
    {"GT", "LIMITE VENCIDO/VENCER EM 30 DIAS"},
    {"GU", "PAGAMENTO AGENDADO POR AUMENTO DE LIMITE OU REDUCAO NO TOTAL AUTORIZADO"},
    {"GV", "CHEQUE OP ESTORNADO A PEDIDO"},
    {"GW", "CONTA-CORRENTE OU CONTA POUPANCA COM RAZAO NAO PERMITIDO PARA EFETIVACAO DE CREDITO"},
    {"GX", "CHEQUE OP COM DATA LIMITE VENCIDA"},
    {"GY", "CONTA DE POUPANCA DO FAVORECIDO ENCERRADA"},
    {"JA", "CODIGO DE LANCAMENTO INVALIDO"},
    {"JB", "DOC DEVOLVIDO E ESTORNADO"},
    {"HA", "AGENDADO CONSULTA DE SALDO"},
    {"HB", "NÃO EFETUADO - SALDO INSUFICIENTE"},
};

// Cuts by positions counted from 1, as the layout does: Parte(t, 10, 10) is characters 10 to 19. A
// start beyond the end gives an empty text, not an error.
QString Parte(const QString &texto, int inicio, int tamanho) { return texto.mid(inicio - 1, tamanho); }

// Works out the payee's type and number from the digits of CnpjCpf, dropping punctuation first.
// The number has 15 positions, which a CNPJ and a CPF fill differently.
void Identificacao(const TPagamentoEscritural &p, TValoresDoRegistro &v)
{
    QString d;
    for (QChar c : p.CnpjCpf)
        if (c.isDigit())
            d += c;
    if (ValidarCNPJ(d)) {
        v[QStringLiteral("TipoInscricao")] = QStringLiteral("2");
        // A CNPJ has 14 digits, so one zero in front completes the 15 positions.
        v[QStringLiteral("Inscricao")] = QStringLiteral("0") + d;
    } else if (ValidarCPF(d)) {
        v[QStringLiteral("TipoInscricao")] = QStringLiteral("1");
        // A CPF has no branch, so four zeros take its place between the nine base digits and the
        // two check digits: 9 + 4 + 2 = 15.
        v[QStringLiteral("Inscricao")] = d.left(9) + QStringLiteral("0000") + d.right(2);
    } else {
        // A payee whose number is missing or does not validate is still sent, as type 3 with a
        // null number; the payment is not refused here.
        v[QStringLiteral("TipoInscricao")] = QStringLiteral("3");
        v[QStringLiteral("Inscricao")] = QVariant();
    }
}

// Fills the values of kContaDoFavorecido and the amounts of kComuns for a payment into an account.
// Bills take their amounts from Boleto instead.
void ContaDoFavorecido(const TPagamentoEscritural &p, TValoresDoRegistro &v)
{
    const QString agencia = p.Agencia.trimmed(), conta = p.Conta.trimmed();
    v[QStringLiteral("Agencia")] = agencia;
    // The check digit is the sixth character, so the agency must be stored with five characters
    // before it: "012345" gives "5", while "1234" gives no digit.
    v[QStringLiteral("AgenciaDigito")] = agencia.size() > 5 ? agencia.mid(5, 1) : QString();
    v[QStringLiteral("Conta")] = conta;
    // The account follows the same rule with ten characters before a digit of up to two:
    // "00000123457" gives "7".
    v[QStringLiteral("ContaDigito")] = conta.size() > 10 ? conta.mid(10, 2) : QString();
    // Valor is the amount after discount and additions, so the document's value is found by
    // undoing them: 95.00 paid with 10.00 of discount and 5.00 of additions gives 95 + 10 - 5 =
    // 100.00. A result that is not positive is sent as zero.
    const double documento = p.Valor + p.Desconto - p.Acrescimo;
    v[QStringLiteral("ValorDocumento")] = ValorPositivo(documento) ? documento : 0.0;
    v[QStringLiteral("ValorPago")] = p.Valor;
    v[QStringLiteral("Desconto")] = p.Desconto;
    v[QStringLiteral("Acrescimo")] = p.Acrescimo;
    // The discount's limit date goes only with a discount. The bank has return codes for either
    // one without the other, AB and FF in kOcorrencias.
    v[QStringLiteral("DataDesconto")] = ValorPositivo(p.Desconto) ? QVariant(p.Data) : QVariant();
}

// Fills the values of kBoleto and of the table that goes with it from the bar code, and decides
// the amounts. It throws when there is no code; MontarRegistroBradesco lets the error reach its
// caller, so no record is made.
void Boleto(const TPagamentoEscritural &p, TValoresDoRegistro &v)
{
    const QString codigo = p.Codigo.trimmed();
    if (codigo.isEmpty())
        throw EErro(QString::fromUtf8("Código de barras não informado"));
    const TCodigoDeBarras b = LerCodigoDeBarras(codigo, p.CodigoDigitado == u"S");
    v[QStringLiteral("BoletoBanco")] = b.Banco;
    v[QStringLiteral("BoletoFator")] = b.Fator;
    v[QStringLiteral("BoletoValor")] = b.Valor;
    v[QStringLiteral("BoletoLivre")] = b.Livre;
    v[QStringLiteral("BoletoDigito")] = b.Digito;
    v[QStringLiteral("BoletoMoeda")] = b.Moeda;
    v[QStringLiteral("SacadorAvalista")] = p.SacadorAvalista;
    if (b.Bradesco) {
        v[QStringLiteral("BoletoAgencia")] = b.Agencia;
        // The digit is calculated over the agency as the record writes it, with the zero of
        // position 99 in front.
        v[QStringLiteral("BoletoAgenciaDigito")] = QString(CalcularDigitoModulo11(QString(u'0' + b.Agencia)));
        v[QStringLiteral("BoletoConta")] = b.Conta;
        // Likewise the six zeros of positions 105 to 110 come before the seven digits of the
        // account.
        v[QStringLiteral("BoletoContaDigito")] = QString(CalcularDigitoModulo11(QStringLiteral("000000") + b.Conta));
        v[QStringLiteral("BoletoCarteira")] = b.Carteira;
        v[QStringLiteral("BoletoNossoNumero")] = b.NossoNumero;
    }
    // The amount is in cents and may come short from a typed line, so it is completed with zeros
    // on the left: "15050" becomes "0000015050", which is 150.50.
    const QString valor = b.Valor.size() >= 10 ? b.Valor.left(10) : QString(10 - b.Valor.size(), u'0') + b.Valor;
    const double montante = TextoParaNumero(valor) / 100.0;
    // A bill may carry no amount in its code. There is then nothing to compare with, and the
    // payment's own value goes with discount and additions at zero.
    if (!ValorPositivo(montante)) {
        v[QStringLiteral("ValorPago")] = p.Valor;
        v[QStringLiteral("Desconto")] = 0.0;
        v[QStringLiteral("Acrescimo")] = 0.0;
        v[QStringLiteral("DataDesconto")] = QVariant();
        return;
    }
    if (!ValoresIguais(p.Valor, montante))
        throw EErro(QString::fromUtf8("Valor pago é de %1 e não confere com o valor do código de barras que é de %2")
                        .arg(FormatarMoeda(p.Valor), FormatarMoeda(montante)));
    v[QStringLiteral("ValorPago")] = montante + p.Acrescimo - p.Desconto;
    v[QStringLiteral("Desconto")] = p.Desconto;
    v[QStringLiteral("Acrescimo")] = p.Acrescimo;
    v[QStringLiteral("DataDesconto")] = ValorPositivo(p.Desconto) ? QVariant(p.Data) : QVariant();
}

// Throws the message of the first missing item, in the order bank, agency, account. The bank is
// asked for only when the caller says so, since for bank 237 it is already known to be filled.
void ExigirBancoAgenciaConta(const TPagamentoEscritural &p, bool banco)
{
    if (banco && p.Banco.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Banco para pagamento não informado"));
    if (p.Agencia.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Número da agência para pagamento não informado"));
    if (p.Conta.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Conta para pagamento não informada"));
}

}

// Cuts the code by fixed positions, which differ between the bar code and the typed line. Only the
// ends are trimmed, so dots or spaces inside would shift the pieces; no check digit is verified
// here. The Bradesco pieces are filled for any bank and mean something only when Bradesco is true.
TCodigoDeBarras LerCodigoDeBarras(const QString &codigo, bool digitada)
{
    // Completing the text to 47 characters keeps each cut at its full width, with spaces where the
    // code is short.
    const QString t = codigo.trimmed().left(47).leftJustified(47, u' ');
    TCodigoDeBarras b;
    b.Banco = Parte(t, 1, 3);
    b.Moeda = Parte(t, 4, 1);
    b.Bradesco = b.Banco == u"237";
    if (!digitada) {
        b.Digito = Parte(t, 5, 1);
        b.Fator = Parte(t, 6, 4);
        b.Valor = Parte(t, 10, 10);
        b.Livre = Parte(t, 20, 25);
        b.Agencia = Parte(t, 20, 4);
        b.Carteira = Parte(t, 24, 2);
        b.NossoNumero = Parte(t, 26, 11);
        b.Conta = Parte(t, 37, 7);
    } else {
        b.Digito = Parte(t, 33, 1);
        b.Fator = Parte(t, 34, 4);
        b.Valor = Parte(t, 38, 10);
        // A typed line may end before its ten amount digits, and the padding must not stay in the
        // number. An ending of "000" followed by seven spaces becomes "000", which Boleto reads as
        // no amount.
        b.Valor = b.Valor.left(b.Valor.indexOf(u' ') < 0 ? 10 : b.Valor.indexOf(u' '));
        // Positions 10, 21 and 32 of the typed line are check digits of its three blocks and are
        // left out: 5 + 10 + 10 gives the 25 characters of the free field.
        b.Livre = Parte(t, 5, 5) + Parte(t, 11, 10) + Parte(t, 22, 10);
        b.Agencia = Parte(t, 5, 4);
        // Portfolio and bill number cross the skipped check digits, so each is joined from two
        // cuts: 9 with 11, then 12 to 20 with 22 and 23.
        b.Carteira = Parte(t, 9, 1) + Parte(t, 11, 1);
        b.NossoNumero = Parte(t, 12, 9) + Parte(t, 22, 2);
        b.Conta = Parte(t, 24, 7);
    }
    return b;
}

// The CNPJ is cut by position into 8, 4 and 2, so it must be stored without punctuation. NumSeqBr
// counts as the last number used: with 41 stored, the header carries 42.
QByteArray MontarHeaderBradesco(const TContaPagadora &conta, const QDate &envio, const QTime &hora)
{
    const QString cnpj = conta.CnpjPgtoEscritural;
    TValoresDoRegistro v{
        {QStringLiteral("IdPgtoEscritural"), conta.IdPgtoEscritural},
        {QStringLiteral("CnpjRaiz"), cnpj.left(8)},
        {QStringLiteral("CnpjFilial"), cnpj.size() > 8 ? cnpj.mid(8, 4) : QString()},
        {QStringLiteral("CnpjDigitos"), cnpj.size() > 12 ? cnpj.mid(12, 2) : QString()},
        {QStringLiteral("NomePgtoEscritural"), conta.NomePgtoEscritural},
        {QStringLiteral("NumeroRemessa"), conta.NumSeqBr + 1},
        {QStringLiteral("DataEnvio"), envio},
        {QStringLiteral("Hora"), hora.toString(QStringLiteral("HHmmss"))},
        {QStringLiteral("CodConta"), QString::number(conta.CodConta)},
    };
    return MontarRegistroFixo(TamanhoRegistroBradesco, {kHeader}, v);
}

// Modes "1" and "3" pay into an account and mode "2" pays a bill; any other throws. The tables
// passed to MontarRegistroFixo must be the ones whose values were filled on the same path.
QByteArray MontarRegistroBradesco(const TPagamentoEscritural &p, const TContaPagadora &conta, int sequencia)
{
    // The postal code is split after five characters, so it is expected without a hyphen. A null
    // Numero stays null instead of becoming zero, and CodigoMov is left empty when Tipo starts
    // with '9'.
    TValoresDoRegistro v{
        {QStringLiteral("Nome"), p.Nome},
        {QStringLiteral("Endereco"), p.Endereco},
        {QStringLiteral("Cep5"), p.Cep.left(5)},
        {QStringLiteral("Cep3"), p.Cep.size() > 5 ? p.Cep.mid(5, 3) : QString()},
        {QStringLiteral("Origem"), p.Origem},
        {QStringLiteral("IdLcto"), p.IdLcto},
        {QStringLiteral("Data"), p.Data},
        {QStringLiteral("Emissao"), p.Emissao},
        {QStringLiteral("Numero"), p.Numero.isNull() ? QVariant() : QVariant(p.Numero.toDouble())},
        {QStringLiteral("Serie"), p.Serie},
        {QStringLiteral("TipoMov"), p.Tipo.left(1)},
        {QStringLiteral("CodigoMov"), p.Tipo.startsWith(u'9') ? QString() : QStringLiteral("00")},
        {QStringLiteral("Historico"), p.Historico.toUpper()},
        {QStringLiteral("ContaComplementar"), conta.ContaPgtoEscritural},
        {QStringLiteral("Sequencia"), sequencia},
    };
    Identificacao(p, v);
    const bool bradesco = p.Banco.trimmed() == u"237";
    if (p.Modo == u"1" || p.Modo == u"3") {
        ExigirBancoAgenciaConta(p, !bradesco);
        ContaDoFavorecido(p, v);
        if (bradesco) {
            v[QStringLiteral("TipoConta")] = p.TipoConta.left(1);
            return MontarRegistroFixo(TamanhoRegistroBradesco, {kComuns, kContaDoFavorecido, kCredito}, v);
        }
        // The first character alone decides the modality: '7' gives 07, '8' gives 08, and anything
        // else, an empty form included, gives 03.
        const QChar forma = p.FormaPagamento.isEmpty() ? QChar() : p.FormaPagamento.front();
        v[QStringLiteral("Banco")] = p.Banco.trimmed();
        v[QStringLiteral("Modalidade")] = forma == u'7' ? QStringLiteral("07") : forma == u'8' ? QStringLiteral("08") : QStringLiteral("03");
        v[QStringLiteral("TipoDocTed")] = p.Modo == u"1" ? QStringLiteral("C") : QStringLiteral("D");
        return MontarRegistroFixo(TamanhoRegistroBradesco, {kComuns, kContaDoFavorecido, kDocTed}, v);
    }
    if (p.Modo == u"2") {
        Boleto(p, v);
        // This test must agree with the Bradesco flag of LerCodigoDeBarras: kBoletoBradesco names
        // values that Boleto sets only when that flag is true. The explicit span is needed because
        // the two arrays differ in size and so in type.
        const bool doBradesco = p.Codigo.trimmed().startsWith(QStringLiteral("237"));
        return MontarRegistroFixo(TamanhoRegistroBradesco, {kComuns, kBoleto, doBradesco ? std::span<const TCampoFixo>(kBoletoBradesco) : kBoletoOutroBanco}, v);
    }
    throw EErro(QString::fromUtf8("Modo de pagamento não definido"));
}

// Takes the number of payments and adds the header and the trailer itself: 3 payments give 5
// records.
QByteArray MontarTrailerBradesco(int transacoes, double total)
{
    return MontarRegistroFixo(TamanhoRegistroBradesco, {kTrailer},
                              {{QStringLiteral("Quantidade"), transacoes + 2}, {QStringLiteral("Total"), total}});
}

// These spans point to tables that last as long as the program, so a caller may keep them.
std::span<const TCampoFixo> CamposDoHeaderDeRetornoBradesco() { return kHeaderDeRetorno; }
std::span<const TCampoFixo> CamposDoRetornoBradesco() { return kRetorno; }

// Returns the text of the first entry with this exact code; spaces around the code are not
// removed.
QString DescricaoDaOcorrencia(QStringView codigo)
{
    for (const TOcorrencia &o : kOcorrencias)
        if (codigo == QString::fromUtf8(o.Codigo))
            return QString::fromUtf8(o.Descricao).trimmed();
    return {};
}

// The locale is fixed, so the text does not change with the machine's regional settings.
QString FormatarMoeda(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

int QuantidadeDeOcorrencias() { return static_cast<int>(std::size(kOcorrencias)); }
