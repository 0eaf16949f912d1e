/*
 * Receives the bank's collection return files and settles the receivables they report.
 * ReceberRetornosDeCobranca drives the run: for a configuration it checks the file mask, lists the
 * folder, parses a file whole, then locates, decides and applies record by record, gathering the
 * rows and counts in one result. Lookups go through `leitura` and settlements through `empresa`.
 * The run touches no window: TBaixaCobranca::Receber hands it callbacks for cancelling and for the
 * phase text, and fills the list from the result once the run has returned.
 */
#include "Sf/consultas/BaixaCobranca.h"

#include "Cb/motor/Motor.h"
#include "Quitacao/RetornoDeCobranca.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/cobranca/RetornoDeCobranca.h"
#include "platform/db/Connection.h"
#include "platform/ui/MdiHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTreeWidget>


namespace {

// Brazilian separators and two fixed decimals: 1234.5 becomes "1.234,50".
QString NumeroDaBaixa(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The cells follow the order of ColunasDoRetornoDeCobranca, so a column added there needs its cell
// in both returns here.
QStringList ColunasDaBaixa(const QString &arquivo, const TRegistroDeRetorno *r, const TConfiguracaoDeRetorno &c)
{
    // Without a record the row speaks for the file as a whole (a refused mask or an unreadable
    // file): the file and the account are filled and the eleven cells between them stay empty.
    if (!r)
        return {arquivo, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, c.DescricaoParaLista()};
    // A missing value shows as an empty cell rather than as 0 or an invalid date. The document
    // joins code, number and series: "DUP", 123 and "A" give "DUP 123A", and a number of 0 is left
    // out.
    return {arquivo,
            r->Origem,
            r->IdLcto > 0 ? QString::number(r->IdLcto) : QString(),
            (r->Coddoc + u' ' + (r->Numdoc ? QString::number(r->Numdoc) : QString()) + r->Serdoc).trimmed(),
            NumeroDaBaixa(r->Valor),
            NumeroDaBaixa(r->Desconto),
            NumeroDaBaixa(r->Acrescimo),
            NumeroDaBaixa(r->Outros),
            NumeroDaBaixa(r->ValorPago),
            r->DataPgto.isValid() ? r->DataPgto.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            r->CNPJ,
            r->NomeCliente,
            c.DescricaoParaLista()};
}

// The settlement the bank reports, in a transaction of its own: an error undoes this receivable alone.
void Aplicar(db::Connection &empresa, const TConfiguracaoDeRetorno &c, const TRegistroDeRetorno &r, const TDecisaoDoRetorno &d)
{
    // The row to settle and the mode come from the decision, the date and amounts from the bank's
    // record, and the account from the configuration.
    TRetornoDeCobranca retorno;
    retorno.Linha = {d.Tabela, int(d.Chave)};
    retorno.Modo = d.Modo;
    retorno.Data = r.DataPgto;
    retorno.Conta = c.Conta;
    retorno.CodigoDocumento = r.DocumentoQuitacao;
    retorno.Acrescimo = r.Acrescimo;
    retorno.Desconto = r.Desconto;
    retorno.Outros = r.Outros;
    retorno.ValorPago = r.ValorPago;
    if (ModuloDados)
        retorno.Operador = ModuloDados->ObterNomeOperador();
    QuitarPorRetornoDeCobranca(empresa, retorno);
}

// Beside the file, replacing one of the same name there; a failure leaves the file to be read again.
bool MoverParaHistorico(const QString &caminho, QString &destino)
{
    // `destino` may already be set when the result is false, so the caller uses it only after
    // true.
    const QFileInfo info(caminho);
    QDir pasta = info.absoluteDir();
    const QString historico = QString::fromUtf8("Histórico");
    if (!pasta.exists(historico) && !pasta.mkdir(historico))
        return false;
    destino = pasta.filePath(historico + u'/' + info.fileName());
    // QFile::rename does not overwrite, so a file of the same name has to go first.
    if (QFile::exists(destino) && !QFile::remove(destino))
        return false;
    if (QFile::rename(info.absoluteFilePath(), destino))
        return true;
    // When the rename fails, the file is copied and the source then removed. If that removal fails
    // the result is false although the copy exists, and the source stays where the next run finds
    // it.
    if (!QFile::copy(info.absoluteFilePath(), destino))
        return false;
    return QFile::remove(info.absoluteFilePath());
}

// A mask names files of the return folder only, as the payment return's and the statement
// import's do: a path in it would read another folder's files and move them to "Histórico".
bool MascaraSoNome(const QString &mascara)
{
    // "CB*.RET" passes; an empty mask, "sub/CB.RET", "C:CB.RET" and "..\CB.RET" do not. The test
    // is on the trimmed mask, the same text ArquivosDaConfiguracao uses.
    const QString m = mascara.trimmed();
    return !m.isEmpty() && !m.contains(u'/') && !m.contains(u'\\') && !m.contains(u':') && !m.contains(QStringLiteral(".."));
}

QStringList ArquivosDaConfiguracao(const TConfiguracaoDeRetorno &c)
{
    // An empty folder setting means the process's current directory. The list is complete before
    // the first file is handled, so moving files to the history during the run does not disturb
    // the loop; hidden and system files are included, in name order.
    const QString pasta = c.Pasta.trimmed();
    QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    QStringList r;
    for (const QString &nome : dir.entryList({c.Mascara.trimmed()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        r << dir.absoluteFilePath(nome);
    return r;
}

}

QString TResultadoDoRetornoDeCobranca::TextoFinal() const
{
    // Processados counts records, not files, and includes those that ended in an error.
    if (Processados > 0)
        return QStringLiteral("Foram processados %1 registros de cobrança bancária, %2 quitados").arg(Processados).arg(Quitados);
    return QString::fromUtf8("Não há retorno de cobrança bancária a ser recebido");
}

QStringList ColunasDoRetornoDeCobranca()
{
    // Thirteen titles, matched by position with ColunasDaBaixa; the window puts "Ocorrência" ahead
    // of them.
    return {QStringLiteral("Arquivo"), QStringLiteral("Origem"), QString::fromUtf8("Nº int."), QStringLiteral("Documento"),
            QStringLiteral("Valor"), QStringLiteral("Desconto"), QString::fromUtf8("Acréscimo"), QStringLiteral("Outros"),
            QStringLiteral("Valor recebido"), QStringLiteral("Data"), QStringLiteral("CNPJ ou CPF"), QStringLiteral("Nome"),
            QStringLiteral("Conta")};
}

TResultadoDoRetornoDeCobranca ReceberRetornosDeCobranca(db::Connection &empresa, db::Connection &leitura,
                                                        const std::function<bool()> &cancelado,
                                                        const std::function<void(const QString &)> &fase)
{
    TResultadoDoRetornoDeCobranca resultado;
    // each receivable in its own transaction, the settlement's statements kept from one to the next
    const TExecucaoDeQuitacoes execucao(empresa);
    for (const TConfiguracaoDeRetorno &c : ConfiguracoesDeRetorno(leitura)) {
        // One format object serves the whole configuration: it parses the files and later takes
        // part in deciding about their records.
        TFormatoDeRetorno formato(c);
        if (!MascaraSoNome(c.Mascara)) {
            // A refused mask costs just its own configuration: it gets a row in the list and the
            // run goes on with the next one.
            resultado.Linhas.push_back({QString::fromUtf8("A máscara do arquivo de retorno deve ser só um nome de arquivo: '%1'").arg(c.Mascara.trimmed()),
                                        ColunasDaBaixa(c.Mascara.trimmed(), nullptr, c)});
            continue;
        }
        for (const QString &arquivo : ArquivosDaConfiguracao(c)) {
            if (cancelado && cancelado()) {
                // Cancelling returns what was gathered so far. Settlements already made stay, as
                // they do not share a transaction, and the file in progress is not moved.
                resultado.Cancelado = true;
                return resultado;
            }
            if (fase)
                fase(QStringLiteral("Recebendo arquivo '") + arquivo + QStringLiteral("'..."));
            // Counted per file, because it decides at the end whether this file may leave the
            // folder.
            int erros = 0;
            std::vector<TRegistroDeRetorno> registros;
            try {
                registros = LerArquivoDeRetorno(formato, arquivo);
            } catch (const EErro &e) {
                // refused whole: nothing of it is applied, and it stays to be mended
                resultado.Linhas.push_back({e.Mensagem(), ColunasDaBaixa(arquivo, nullptr, c)});
                continue;
            }
            for (const TRegistroDeRetorno &r : registros) {
                if (cancelado && cancelado()) {
                    resultado.Cancelado = true;
                    return resultado;
                }
                // Counted before the outcome is known, so a record that fails is still a processed
                // one.
                ++resultado.Processados;
                QString erro;
                QString ocorrencia;
                bool jaQuitado = false;
                // a posting rule or history template that fails is listed with its record, never lost
                ctb::TErrosDoLancamento doLancamento;
                try {
                    const std::vector<TRecebivelDoRetorno> encontrados = LocalizarRecebiveis(leitura, r);
                    const TDecisaoDoRetorno d = DecidirRetorno(formato, r, encontrados);
                    if (!d.Erro.isEmpty())
                        erro = d.Erro;
                    else {
                        // A negative mode means there is nothing to apply: the record is listed
                        // with its occurrence and no settlement is called.
                        if (d.Modo >= 0)
                            Aplicar(empresa, c, r, d);
                        ocorrencia = d.Ocorrencia;
                        jaQuitado = d.JaQuitado;
                    }
                } catch (const EAbort &) {
                    // Handlers are tried in order, so the silent abort is taken here before the
                    // general one below could turn it into an error row.
                    continue;
                } catch (const std::exception &e) {
                    erro = QString::fromUtf8(e.what());
                }
                const QString doMotor = doLancamento.Texto();
                if (!erro.isEmpty()) {
                    // One error is enough to keep the file in its folder, while the remaining
                    // records are still tried.
                    ++erros;
                    if (!doMotor.isEmpty())
                        erro += u'\n' + doMotor;
                    resultado.Linhas.push_back({erro, ColunasDaBaixa(arquivo, &r, c)});
                } else {
                    // A receivable the decision found already settled is listed but not counted as
                    // settled by this run.
                    if (!jaQuitado)
                        ++resultado.Quitados;
                    resultado.Linhas.push_back({ocorrencia, ColunasDaBaixa(arquivo, &r, c)});
                    // settled all the same: its entry is mended by hand, and the file need not be read again
                    if (!doMotor.isEmpty())
                        resultado.Linhas.push_back({doMotor, ColunasDaBaixa(arquivo, &r, c)});
                }
            }
            QString destino;
            // A file that held no records has no errors either and is moved too. When the move
            // itself fails the file is just absent from Historico; the settlements are not
            // affected.
            if (erros == 0 && MoverParaHistorico(arquivo, destino))
                resultado.Historico << destino;
        }
    }
    return resultado;
}

TBaixaCobranca::TBaixaCobranca(QWidget *dono) : TEvolucaoComLista(dono)
{
    setObjectName(QStringLiteral("BaixaCobranca"));
    setWindowTitle(QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    // The occurrence is the first column, followed by the thirteen of the row, in the order
    // AdicionarOcorrencia receives them below.
    lstOcorrencias->setHeaderLabels(QStringList{QString::fromUtf8("Ocorrência")} + ColunasDoRetornoDeCobranca());
}

void TBaixaCobranca::Receber()
{
    // Iniciar is paired with Terminar on both ways out: false before the exception is passed on,
    // true after the list is filled. An exception leaves Resultado unassigned, so no row of that
    // run is shown.
    Iniciar();
    DefinirFase(QStringLiteral("Aguarde..."));
    try {
        TAmpulheta ampulheta;
        Resultado = ReceberRetornosDeCobranca(
            ModuloDados->Empresa, ModuloDados->EmpresaAdm, [this] { return Cancelado(); }, [this](const QString &t) { DefinirFase(t); });
    } catch (...) {
        Terminar(false);
        throw;
    }
    for (const TLinhaDoRetornoDeCobranca &l : Resultado.Linhas)
        AdicionarOcorrencia(l.Ocorrencia, l.Colunas);
    setWindowTitle(Resultado.Cancelado ? QStringLiteral("Recebimento cancelado") : QString::fromUtf8("Recebimento concluído"));
    DefinirFase(Resultado.TextoFinal());
    Terminar(true);
}

void AbrirBaixaCobranca()
{
    // Checked before the window is created, because Receber uses the data module's connections
    // without testing it.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto *janela = new TBaixaCobranca(ui::mainWindow());
    janela->Receber();
}
