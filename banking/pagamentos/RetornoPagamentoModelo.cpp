/*
 * Reads the payment return files of the accounts set up for them, compares their details with the
 * payments on record and dates the ones the bank paid. A run makes two passes over the same
 * account list: the first checks record lengths and estimates the work, the second takes the files
 * one by one. A file is parsed and checked whole before its transaction opens, so a malformed one
 * changes no row; its details are then looked up, compared and confirmed in turn. A detail that
 * fails is listed with its reason while the others are still committed. A file without failures
 * goes to the history folder after the commit; otherwise it stays, and a later run can take it
 * again.
 */
#include "banking/pagamentos/RetornoPagamentoModelo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/pagamentos/LeiauteBradesco.h"
#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace {

// The payment a detail names, with what the list shows of it.
void LocalizarPagamentoDoRetorno(db::Connection &empresa, TLinhaDoRetornoDePagamento &l)
{
    // The three origins read different tables but name their columns with the same aliases, so the
    // single block after the query fills the line for all of them. The outer joins keep a payment
    // whose posting, supplier or bank data is missing; with inner joins it would be reported as
    // not found. Another origin returns with the line untouched.
    QString sql;
    if (l.Origem == u"PG")
        sql = QStringLiteral("select DOCPAG.CTRLPAGESC as Envio, DOCPAG.DataConfirmacaoPgtoEsc as Confirmacao, DOCPAG.VALORPAGO as Valor,"
                             " DOCPAG.PgtoEscTipMov as Tipo, DIARIO.DATALAN as Data, DOCPAG.DATAEMI as [Emissão], DOCPAG.NUMDOC as [Número],"
                             " DOCPAG.HISTORICO as [Histórico], CADASTRO.NOMECAD as Nome, DIARIO.CODCONTA as Conta,"
                             " DOCPAG.SERDOC as [Série], DOCPAG.DESCONTO as Desconto,"
                             " coalesce(DOCPAG.ACRESCIMO, 0) + coalesce(DOCPAG.OUTROS, 0) as [Acréscimo],"
                             " DOCPAG.CodBarraDigitado as [Código digitado], DOCPAG.CODBARRAS as [Código], DOCPAG.SACAVAL as [Sacador avalista],"
                             " CADASTRO.CGCCPF as [CNPJ ou CPF], CADASTRO.ENDERECO as [Endereço], CADASTRO.CEP as CEP,"
                             " FORNEC.CODBANCO as Banco, FORNEC.NUMAGENCIA as [Número da agência], FORNEC.CONTABANCO as ContaBancaria,"
                             " FORNEC.TIPOCONTA as [Tipo da conta] from DOCPAG"
                             " left outer join DIARIO on DIARIO.NUMLAN = DOCPAG.NUMLANBCO"
                             " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                             " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR where DOCPAG.NUMINT = :ID");
    else if (l.Origem == u"VC")
        sql = QStringLiteral("select DOCPAGVC.DataEnvioPgtoEsc as Envio, DOCPAGVC.DataConfirmacaoPgtoEsc as Confirmacao,"
                             " DOCPAGVC.VALORPAGO as Valor, DOCPAGVC.PgtoEscTipMov as Tipo, DIARIO.DATALAN as Data, DOCPAG.DATAEMI as [Emissão],"
                             " DOCPAGVC.NUMDOC as [Número], DOCPAG.HISTORICO as [Histórico], CADASTRO.NOMECAD as Nome, DIARIO.CODCONTA as Conta,"
                             " DOCPAGVC.SERDOC as [Série], DOCPAGVC.DESCONTO as Desconto,"
                             " coalesce(DOCPAGVC.ACRESCIMO, 0) + coalesce(DOCPAGVC.OUTROS, 0) as [Acréscimo],"
                             " CADASTRO.CGCCPF as [CNPJ ou CPF], CADASTRO.ENDERECO as [Endereço], CADASTRO.CEP as CEP,"
                             " FORNEC.CODBANCO as Banco, FORNEC.NUMAGENCIA as [Número da agência], FORNEC.CONTABANCO as ContaBancaria,"
                             " FORNEC.TIPOCONTA as [Tipo da conta]"
                             " from DOCPAGVC join DOCPAG on DOCPAG.NUMINT = DOCPAGVC.NUMINT"
                             " left outer join DIARIO on DIARIO.NUMLAN = DOCPAGVC.NUMLANBCO"
                             " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
                             " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR where DOCPAGVC.Id = :ID");
    else if (l.Origem == u"DI")
        // a transfer pays the company itself, into the destination account
        sql = QStringLiteral("select DIARIO.DataEnvioPgtoEsc as Envio, DIARIO.DataConfirmacaoPgtoEsc as Confirmacao, DIARIO.VALOR as Valor,"
                             " DIARIO.PgtoEscTipMov as Tipo, DIARIO.DATALAN as Data, DIARIO.DATALAN as [Emissão], DIARIO.NUMDOC as [Número],"
                             " DIARIO.HISTORICO as [Histórico], PEMPRESA.RAZAO_SOC as Nome, DIARIO.CODCONTA as Conta, 0 as Desconto,"
                             " 0 as [Acréscimo], left(PEMPRESA.CGC, 8) + FILIAL.ESTAB as [CNPJ ou CPF], PEMPRESA.ENDERECO as [Endereço],"
                             " PEMPRESA.CEP as CEP, DESTINO.NUMBANCO as Banco, DESTINO.NUMAGENCIA as [Número da agência],"
                             " DESTINO.CONTA as ContaBancaria, DESTINO.TIPOCONTA as [Tipo da conta]"
                             " from DIARIO left outer join DIARIO ENTRADA on ENTRADA.NUMLANORI = DIARIO.NUMLAN"
                             " left outer join CONTA DESTINO on DESTINO.CODCONTA = ENTRADA.CODCONTA"
                             " left outer join FILIAL on FILIAL.FILIAL = DESTINO.FILIAL"
                             " left outer join PEMPRESA on 1 = 1"
                             " where DIARIO.NUMLAN = :ID and DIARIO.TRANSF = 'S'");
    else
        return;
    // The statement travels as a list because SubstituirTabelasQVR edits it in place: the
    // TabelasQVR prefix must be handled before the dataset gets the text. Without a ModuloDados
    // the query runs as written.
    QStringList linhas{sql};
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(linhas);
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(linhas);
    d.paramByName(QStringLiteral("ID")).setValue(l.IdLcto);
    d.open();
    // No row leaves Encontrado as it was, which ConferirDetalheDePagamento turns into the "não
    // encontrado" message.
    if (d.isEmpty())
        return;
    l.Encontrado = true;
    // The validity of these two dates drives the rest: an invalid Envio means not sent, a valid
    // Confirmacao means already confirmed. The fields read through fieldByName exist in all three
    // queries; a column added for one origin only belongs with the tolerant readers below.
    l.Envio = d.fieldByName(QStringLiteral("Envio")).asDateTime().date();
    l.Confirmacao = d.fieldByName(QStringLiteral("Confirmacao")).asDateTime().date();
    l.Valor = d.fieldByName(QStringLiteral("Valor")).asFloat();
    l.Tipo = d.fieldByName(QStringLiteral("Tipo")).asString();
    l.Data = d.fieldByName(QStringLiteral("Data")).asDateTime().date();
    l.Emissao = d.fieldByName(QString::fromUtf8("Emissão")).asDateTime().date();
    l.Numero = d.fieldByName(QString::fromUtf8("Número")).value();
    l.Historico = d.fieldByName(QString::fromUtf8("Histórico")).asString();
    l.Nome = d.fieldByName(QStringLiteral("Nome")).asString();
    l.Conta = d.fieldByName(QStringLiteral("Conta")).asInteger();
    // Not every query has every column: "Sacador avalista" comes only with PG, and "Série" is
    // missing for DI. findField gives null for those, and the line then gets an empty text instead
    // of an error.
    const auto texto = [&d](const char *campo) {
        const db::Field *f = d.findField(QString::fromUtf8(campo));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    const auto valor = [&d](const char *campo) {
        const db::Field *f = d.findField(QString::fromUtf8(campo));
        return f ? f->asFloat() : 0.0;
    };
    l.Serie = texto("Série");
    l.Desconto = valor("Desconto");
    l.Acrescimo = valor("Acréscimo");
    l.CodigoDigitado = texto("Código digitado");
    l.Codigo = texto("Código");
    l.SacadorAvalista = texto("Sacador avalista");
    l.CnpjCpf = texto("CNPJ ou CPF");
    l.Endereco = texto("Endereço");
    l.Cep = texto("CEP");
    l.Banco = texto("Banco");
    l.Agencia = texto("Número da agência");
    l.ContaBancaria = texto("ContaBancaria");
    l.TipoDaConta = texto("Tipo da conta");
}

// The reasons a detail is not a confirmation, as the bank tells them; empty when it confirms.
QString ConferirDetalheDePagamento(const TFormatoDeRetorno &f, const TDetalheDoRetornoDePagamento &r, const TLinhaDoRetornoDePagamento &l)
{
    // Without a row there is nothing to compare, so this reason stands alone. The checks after it
    // accumulate: a detail can report a wrong value and a wrong type together, joined by "/".
    if (!l.Encontrado)
        return QString::fromUtf8("Registro do documento pago enviado não encontrado: %1 %2").arg(r.Origem).arg(r.IdLcto);
    QStringList m;
    if (!l.Envio.isValid())
        m << QString::fromUtf8("Documento ainda não foi enviado para pagamento");
    // The tolerance only absorbs the rounding of doubles. 150.00 against 150.01 differs by 0.01
    // and is refused, while a residue such as 0.1 + 0.2 against 0.3 passes.
    if (std::fabs(r.Valor - l.Valor) > 0.0000004)
        m << QString::fromUtf8("Valor do pagamento que é de %1 não confere com o valor do documento original").arg(FormatarMoeda(r.Valor));
    // The bank's type was trimmed when the record was read; the one from the table is trimmed
    // here, so that padding in the column does not count as a difference.
    if (r.Tipo != l.Tipo.trimmed()) {
        const QString banco = r.Tipo == u"0" ? QString::fromUtf8("0-Inclusão") : r.Tipo == u"5" ? QString::fromUtf8("5-Alteração")
                              : r.Tipo == u"9" ? QString::fromUtf8("9-Exclusão") : QStringLiteral("Indefinido");
        m << QString::fromUtf8("Tipo de informação ao banco não confere, pelo banco está como ") + banco;
    }
    // A mismatch returns before the bank's own verdict is looked at, so the bank's error codes
    // show only for a detail that agrees with the payment on record. This also keeps a paid detail
    // with the wrong value from being confirmed.
    if (!m.isEmpty())
        return m.join(u'/');
    if (r.Pago)
        return {};
    QStringList codigos;
    for (const QString &c : r.CodigosDeErro)
        codigos << c + QStringLiteral(" - ") + f.DescricaoDoErro(c);
    // an unpaid detail is an error of the file even without a code
    return codigos.isEmpty() ? QString::fromUtf8("Pagamento não foi efetuado pelo banco") : codigos.join(QStringLiteral("; "));
}

// Dates one payment inside the caller's transaction and throws when it cannot. The caller catches
// that for the single detail, so the file's other confirmations go on.
void ConfirmarPagamentoDoRetorno(db::Connection &empresa, const QString &origem, qint64 id, const QDate &data)
{
    const TTabelaDoPagamento *o = TabelaDoPagamento(origem);
    // ConferirRetornoDePagamento already refuses a file with an unknown origin; this guard covers
    // the null pointer for any other way in.
    if (!o)
        throw EErro(QString::fromUtf8("Origem do pgto está indefinida, data de confirmação não foi atualizada"));
    // Values are bound as parameters, but table and column names cannot be, so those come from the
    // fixed entry that TabelaDoPagamento gives for the origin. The date is written at midnight,
    // without a time of day.
    db::Params p;
    p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(data, QTime(0, 0)));
    p.add(db::Param(QStringLiteral("ID"))).setValue(id);
    // only a payment still sent and unconfirmed: a second desk reading the same file confirms nothing twice
    if (empresa.execute(QStringLiteral("update %1 set DataConfirmacaoPgtoEsc = :DATA where %2 = :ID and %3 is not null and DataConfirmacaoPgtoEsc is null")
                            .arg(QString::fromUtf8(o->Tabela), QString::fromUtf8(o->Chave), QString::fromUtf8(o->Envio)),
                        p)
        != 1)
        throw EErro(QString::fromUtf8("Pagamento %1 %2 foi alterado por outro usuário").arg(origem).arg(id));
}

// Returns the failure as text, empty on success, instead of throwing: by the time it runs the
// confirmations are committed, and a file that would not move is just one more line in the list.
QString MoverParaHistoricoDoPagamento(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    QDir pasta = info.absoluteDir();
    const QString historico = QString::fromUtf8("Histórico");
    // mkpath also succeeds when the folder already exists, so the first file and the later ones
    // take the same path.
    if (!pasta.mkpath(historico))
        return QString::fromUtf8("Não foi possível criar a pasta '%1'").arg(pasta.filePath(historico));
    const QString destino = pasta.filePath(historico + u'/' + info.fileName());
    // QFile::rename does not overwrite, so an earlier file of the same name in the history has to
    // go first or the move would fail.
    if (QFile::exists(destino))
        QFile::remove(destino);
    if (!QFile::rename(info.absoluteFilePath(), destino))
        return QString::fromUtf8("Arquivo '%1' não foi movido para '%2'").arg(arquivo, destino);
    return {};
}

// Accepts a mask that stays within the account's folder: "PG*.RET" passes, "../PG*.RET" and
// "C:PG*.RET" do not. An empty mask is refused too, as is any name with two dots in a row.
bool MascaraSimples(const QString &mascara)
{
    const QString m = mascara.trimmed();
    return !m.isEmpty() && !m.contains(u'/') && !m.contains(u'\\') && !m.contains(u':') && !m.contains(QStringLiteral(".."));
}

}

// An account takes part only with the columns tested here filled in. PastaIntercambio is not among
// them, so the folder may come back empty, and the readers then use the current directory.
std::vector<TConfiguracaoDeRetorno> ContasDoRetornoDePagamento(db::Connection &empresa)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select CODCONTA, NOMEBANCO, PastaIntercambio, MascaraRetPagamento, FormatoRetPagamentoInt, ErrosRetPagamentoInt"
                            " from CONTA where ModeloPagamentoInt is not null and FormatoRetPagamentoInt is not null"
                            " and ErrosRetPagamentoInt is not null and ExpressaoArqPagamento is not null and MascaraRetPagamento is not null"
                            " order by CODCONTA"));
    d.open();
    std::vector<TConfiguracaoDeRetorno> r;
    for (; !d.eof(); d.next()) {
        TConfiguracaoDeRetorno c;
        // Fields are read by position, so the order here must follow the select list.
        c.Conta = d.field(0).asInteger();
        c.NomeBanco = d.field(1).asString();
        c.Pasta = d.field(2).asString();
        c.Mascara = d.field(3).asString();
        c.Formato = d.field(4).asString();
        c.Erros = d.field(5).asString();
        r.push_back(c);
    }
    return r;
}

// Turns a file into its details without touching the database. Any bad record throws and no
// details are returned, so the caller gets the whole file or nothing.
std::vector<TDetalheDoRetornoDePagamento> ConferirRetornoDePagamento(TFormatoDeRetorno &f, const QString &caminho)
{
    // The same format object serves all files of an account. Its lines are cleared first because
    // the record length has to be known before this file can be cut into records.
    f.DefinirLinhas({}, {});
    const qint64 tamanho = f.Inteiro(QStringLiteral("TamanhoDoRegistro"));
    if (tamanho <= 0)
        throw EErro(QString::fromUtf8("Tamanho do registro deve ser maior que zero. ") + f.Configuracao().DescricaoDaConta());
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Erro ao abrir arquivo de retorno"));
    const QByteArray dados = arquivo.readAll();
    arquivo.close();

    // the same reading as a collection return: LF or CR LF throughout, no control bytes
    const std::vector<QByteArray> registros = RegistrosDoRetorno(dados, tamanho);
    const bool pedeTrailer = PedeTrailer(f);
    bool comTrailer = false;
    // Sums the details read so far, paid or not, for ConferirTrailer to compare; skipped records
    // add nothing.
    double total = 0;
    std::vector<TDetalheDoRetornoDePagamento> detalhes;
    for (size_t i = 0; i < registros.size(); ++i) {
        const int linha = int(i) + 1;
        const QByteArray &registro = registros[i];
        // Puts the line number before a reason and throws, as in "Linha 7: origem 'XX'
        // desconhecida".
        const auto recusar = [linha](const QString &motivo) { throw EErro(QString::fromUtf8("Linha %1: %2").arg(linha).arg(motivo)); };
        try {
            f.DefinirLinhas(registro, {});
            if (f.Sim(QStringLiteral("Header")) || f.Sim(QStringLiteral("HeaderDeLote")) || f.Sim(QStringLiteral("TrailerDeLote")))
                continue;
            if (f.Sim(QStringLiteral("Trailer"))) {
                comTrailer = true;
                ConferirTrailer(f, linha, total);
                break;
            }
            // Neither header, trailer nor a detail with a return: such a record is passed over,
            // not treated as an error.
            if (!f.Sim(QStringLiteral("LinhaComRetorno")))
                continue;
            TDetalheDoRetornoDePagamento d;
            d.Linha = linha;
            d.Origem = f.Texto(QStringLiteral("Origem")).trimmed().toUpper();
            if (!TabelaDoPagamento(d.Origem))
                throw EErro(QString::fromUtf8("origem '%1' desconhecida").arg(d.Origem));
            d.IdLcto = f.Inteiro(QStringLiteral("IdLcto"));
            if (d.IdLcto < 0)
                throw EErro(QString::fromUtf8("número inteiro inválido para a variável 'IdLcto': '%1'").arg(d.IdLcto));
            d.Valor = f.Dinheiro(QStringLiteral("ValorPagamento"));
            total += d.Valor;
            d.Tipo = f.Texto(QStringLiteral("TipoMovimento")).trimmed();
            d.Pago = f.Sim(QStringLiteral("PagamentoEfetuado"));
            if (d.Pago) {
                const QVariant data = f.Calcular(QStringLiteral("DataPagamento"));
                // The raw text is examined before it is read as a date. "00/00/0000" has 8 zeros
                // and 2 slashes, 10 of 10 characters, so DataPagamento stays invalid and the
                // receiver picks the day. An empty text does not count as zero and goes on to
                // f.Data.
                const QString texto = data.toString().trimmed();
                // a day of 0 is the bank's "today"
                const bool zero = !texto.isEmpty() && texto.count(u'0') + texto.count(u'/') == texto.size();
                if (!zero) {
                    d.DataPagamento = f.Data(QStringLiteral("DataPagamento"));
                }
            } else {
                // Up to five codes, numbered 0 to 4; blank ones are dropped, so an unpaid detail
                // may end up with none.
                for (int i = 0; i <= 4; ++i) {
                    const QString codigo = f.Texto(QString::fromUtf8("CódigoErro%1").arg(i), true).trimmed();
                    if (!codigo.isEmpty())
                        d.CodigosDeErro << codigo;
                }
            }
            detalhes.push_back(d);
        } catch (const EErro &e) {
            const QString m = QString::fromUtf8(e.what());
            // A message that already names its line is passed on unchanged, or it would read
            // "Linha 7: Linha 7: ...".
            if (m.startsWith(QStringLiteral("Linha ")))
                throw;
            recusar(m);
        }
    }
    // Catches a file cut short. The line named is the one where the trailer was expected: after 10
    // records, "Linha 11".
    if (pedeTrailer && !comTrailer)
        throw EErro(QString::fromUtf8("Linha %1: o arquivo termina sem o registro trailer").arg(registros.size() + 1));
    return detalhes;
}

// Processados counts details, including those confirmed by an earlier return, so it can exceed
// Confirmados. The last text covers files that were found but gave no processed detail, refused
// ones among them.
QString TextoFinalDoRetornoDePagamento(const TRetornoDePagamentos &r)
{
    if (r.Processados > 0)
        return QString::fromUtf8("Foram processados %1 registros de pagamento, %2 confirmados. Arquivo(s) analisado(s): %3")
            .arg(r.Processados)
            .arg(r.Confirmados)
            .arg(r.Arquivos.join(u';'));
    if (r.Arquivos.isEmpty())
        return QString::fromUtf8("Não há retorno de pagamento escritural a ser processado");
    return QString::fromUtf8("Nenhum retorno de pagamento escritural foi encontrado no(s) arquivo(s): ") + r.Arquivos.join(u';');
}

TRetornoDePagamentos ReceberRetornosDePagamento(db::Connection &empresa, const TOpcoesDoRetornoDePagamento &opcoes)
{
    TRetornoDePagamentos r;
    const std::vector<TConfiguracaoDeRetorno> contas = ContasDoRetornoDePagamento(empresa);
    // every account's record length before any file is read: a format that cannot say it stops the run
    std::vector<qint64> tamanhos;
    qint64 registros = 0;
    for (const TConfiguracaoDeRetorno &c : contas) {
        TFormatoDeRetorno formato(c);
        const qint64 tamanho = formato.Inteiro(QStringLiteral("TamanhoDoRegistro"));
        if (tamanho <= 0)
            throw EErro(QString::fromUtf8("Tamanho do registro deve ser maior que zero. ") + c.DescricaoDaConta());
        // Stored before the mask is tested, so that tamanhos keeps one entry per account and the
        // second pass can index it in step with contas.
        tamanhos.push_back(tamanho);
        if (!MascaraSimples(c.Mascara))
            continue;
        const QString pastaTexto = c.Pasta.trimmed();
        const QDir pasta(pastaTexto.isEmpty() ? QStringLiteral(".") : pastaTexto);
        // An estimate for the progress bar: the record plus two bytes of line ending, rounded
        // down. With records of 400 bytes, a file of 4020 bytes counts 4020 / 402 = 10.
        for (const QFileInfo &f : pasta.entryInfoList({c.Mascara.trimmed()}, QDir::Files, QDir::Name))
            registros += f.size() / (tamanho + 2);
    }
    if (opcoes.Registros)
        opcoes.Registros(int(qMin<qint64>(registros, std::numeric_limits<int>::max())));
    size_t indiceDaConta = 0;
    for (const TConfiguracaoDeRetorno &c : contas) {
        // The index advances before any continue; moving it below the mask test would give later
        // accounts the wrong record length.
        const qint64 tamanho = tamanhos[indiceDaConta++];
        if (!MascaraSimples(c.Mascara)) {
            // The first pass skipped this account silently; it is reported here, once, and the
            // other accounts go on.
            r.Linhas.push_back({QString::fromUtf8("Máscara '%1' deve ser só um nome de arquivo. ").arg(c.Mascara) + c.DescricaoDaConta()});
            continue;
        }
        const QString pastaTexto = c.Pasta.trimmed();
        const QDir pasta(pastaTexto.isEmpty() ? QStringLiteral(".") : pastaTexto);
        TFormatoDeRetorno formato(c);
        // The list is taken before the loop starts, so moving files away during it does not
        // disturb the iteration. QDir::Name gives a fixed order.
        for (const QString &nome : pasta.entryList({c.Mascara.trimmed()}, QDir::Files, QDir::Name)) {
            // Cancelling is checked between files, so a file is never left half done, and what
            // earlier files confirmed stays committed.
            if (opcoes.Cancelado && opcoes.Cancelado()) {
                r.Cancelado = true;
                return r;
            }
            const QString caminho = pastaTexto.isEmpty() ? nome : pasta.filePath(nome);
            // Added before the file is read, so the final text names refused files too.
            r.Arquivos << nome;
            // the bar moves by the file's records whatever its reading gives
            struct TAvancoDoArquivo {
                const TOpcoesDoRetornoDePagamento &o;
                int n;
                // Runs at the end of each turn of the loop, also on continue or an exception. The
                // count is taken at construction, while the file is still in its folder, with the
                // same formula as the estimate. Avancar must not throw, since a destructor is
                // noexcept by default.
                ~TAvancoDoArquivo()
                {
                    if (o.Avancar)
                        o.Avancar(n);
                }
            } avanco{opcoes, int(QFileInfo(caminho).size() / (tamanho + 2))};
            if (opcoes.Fase)
                opcoes.Fase(QString::fromUtf8("Recebendo arquivo '%1'...").arg(caminho));
            std::vector<TDetalheDoRetornoDePagamento> detalhes;
            try {
                detalhes = ConferirRetornoDePagamento(formato, caminho);
            } catch (const EErro &e) {
                TLinhaDoRetornoDePagamento l;
                l.Erro = QString::fromUtf8(e.what());
                l.Arquivo = caminho;
                // A refused file gives a single line with the reason; no transaction was opened
                // for it and it stays in its folder.
                r.Linhas.push_back(l);
                continue;
            }
            int erros = 0;
            std::vector<TLinhaDoRetornoDePagamento> doArquivo;
            int confirmados = 0;
            empresa.beginTransaction();
            try {
                for (const TDetalheDoRetornoDePagamento &d : detalhes) {
                    TLinhaDoRetornoDePagamento l;
                    l.Arquivo = caminho;
                    l.Origem = d.Origem;
                    l.IdLcto = d.IdLcto;
                    LocalizarPagamentoDoRetorno(empresa, l);
                    // Not counted as an error, which lets a file be read again. If one of 3
                    // details fails, 2 are committed and the file stays; the next run lists those
                    // 2 here, tries only the third and, if it passes, moves the file.
                    if (l.Encontrado && l.Envio.isValid() && l.Confirmacao.isValid()) {
                        // confirmed by an earlier return: listed with that date, nothing changed
                        doArquivo.push_back(l);
                        continue;
                    }
                    // An EErro is kept as this detail's reason and the loop continues. Other
                    // exceptions reach the outer catch and undo the whole file.
                    try {
                        l.Erro = ConferirDetalheDePagamento(formato, d, l);
                        if (l.Erro.isEmpty()) {
                            // The bank's date comes first, then the caller's Hoje, then the
                            // server's date; this machine's clock is used only when none of them
                            // is available.
                            const QDate data = d.DataPagamento.isValid() ? d.DataPagamento
                                               : opcoes.Hoje                 ? opcoes.Hoje()
                                               : ModuloDados                 ? ModuloDados->ObterDataServidor()
                                                                             : QDate::currentDate();
                            ConfirmarPagamentoDoRetorno(empresa, d.Origem, d.IdLcto, data);
                            // Set after the update succeeded, so a line never shows a date that
                            // was refused.
                            l.Confirmacao = data;
                            ++confirmados;
                        }
                    } catch (const EErro &e) {
                        l.Erro = QString::fromUtf8(e.what());
                    }
                    if (!l.Erro.isEmpty())
                        ++erros;
                    doArquivo.push_back(l);
                }
                // Commits even when some details failed; erros only decides whether the file is
                // moved.
                empresa.commit();
            } catch (const std::exception &e) {
                if (empresa.inTransaction())
                    empresa.rollback();
                // The lines gathered in doArquivo are dropped along with the rollback, since they
                // would show confirmations that were undone. One line with the cause replaces
                // them, and the totals stay as they were.
                TLinhaDoRetornoDePagamento l;
                l.Erro = QString::fromUtf8(e.what());
                l.Arquivo = caminho;
                r.Linhas.push_back(l);
                continue;
            }
            r.Processados += int(detalhes.size());
            r.Confirmados += confirmados;
            for (TLinhaDoRetornoDePagamento &l : doArquivo)
                r.Linhas.push_back(std::move(l));
            // The move waits for the commit, so a file in the history has its confirmations
            // written. A file that passed its checks but held no details counts no errors and is
            // moved as well.
            if (erros == 0) {
                const QString falha = MoverParaHistoricoDoPagamento(caminho);
                if (!falha.isEmpty()) {
                    TLinhaDoRetornoDePagamento l;
                    l.Erro = falha;
                    l.Arquivo = caminho;
                    r.Linhas.push_back(l);
                }
            }
        }
    }
    return r;
}
