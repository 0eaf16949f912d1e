/*
 * Imports accounting entries from a fixed-position text file into LCBA2Hdr and LCBA2, the whole
 * file or nothing. LerLancamentos turns the decoded lines into entries and checks their balance;
 * ImportarLancamentos then checks accounts, sides and the closing date before it opens the
 * transaction that writes them. A SHA-256 digest of the file's bytes, stored with the entries,
 * keeps the same content from being imported twice. Throughout, a TRegistroLido passed by
 * reference holds the record at hand, so that when an exception arrives the window can show which
 * record it was. The window runs the import and reports into a progress window with a list of
 * errors.
 */
#include "Cb/plano/ImportacaoContabil.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/Lancamentos.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

namespace ctb {

namespace {

// Sums of doubles seldom match to the last bit: 0.1 + 0.2 differs from 0.3 by about 5.5e-17. The
// tolerance absorbs that and still catches a difference of one cent.
constexpr double kToleranciaDaImportacao = 0.0000004;

// A field of the line by 1-based positions; a line shorter than the field gives what it has.
QString Campo(const QString &linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

// Takes unsigned whole numbers, blanks around them allowed: "000123" gives 123, while an empty
// field, "12A", "-5" or a value too large for 64 bits raises the error with the line's number. A
// line cut short before the field therefore fails here too.
qint64 Numero(const QString &texto, int linha)
{
    bool ok = false;
    const QString t = texto.trimmed();
    const qint64 n = t.toLongLong(&ok);
    if (!ok || t.isEmpty() || t.startsWith(u'+') || t.startsWith(u'-'))
        throw EErro(QStringLiteral("'%1' não é um número válido (linha %2)").arg(texto, QString::number(linha)));
    return n;
}

// Positions 2 to 9 hold year, month and day: "20240315" is 15/03/2024. "20240230" passes as three
// numbers and is refused by isValid.
QDate DataDoCabecalho(const QString &linha, int n)
{
    const QDate d(int(Numero(Campo(linha, 2, 5), n)), int(Numero(Campo(linha, 6, 7), n)), int(Numero(Campo(linha, 8, 9), n)));
    if (!d.isValid())
        throw EErro(QStringLiteral("'%1' não é uma data válida (linha %2)").arg(Campo(linha, 2, 9), QString::number(n)));
    return d;
}

// Compares the two sides of one entry: debits of 100.00 and 50.00 need credits of 150.00. An entry
// without lines sums to zero on both sides and passes.
void ConferirBalanco(const QString &arquivo, const TLancamentoDaImportacao &l)
{
    double debito = 0, credito = 0;
    // a side other than "D" or "C" counts on neither
    for (const TLinhaDaImportacao &x : l.Linhas) {
        if (x.Lado == u"D")
            debito += x.Valor;
        else if (x.Lado == u"C")
            credito += x.Valor;
    }
    if (std::abs(credito - debito) > kToleranciaDaImportacao)
        throw EErro(QStringLiteral("Arquivo %1 está com lançamentos desbalanceados").arg(arquivo));
}

}

// Picks the encoding by the byte order mark and falls back to Latin-1, where each byte is one
// character. The positions of the fields are counted on the decoded characters. An empty file
// gives no lines.
std::vector<QString> LinhasDoArquivo(const QByteArray &conteudo)
{
    QString texto;
    if (conteudo.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(conteudo.mid(3));
    else if (conteudo.startsWith("\xFF\xFE") || conteudo.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        texto = d(conteudo);
        // ConvertInitialBom keeps the mark as a character; left there it would push each field of
        // the first line one position to the right.
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
    } else
        texto = QString::fromLatin1(conteudo);
    // CR LF goes first: replacing the lone CR before it would make two line ends of each, and the
    // empty lines between would upset the line count and the record types.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    std::vector<QString> linhas;
    for (const QString &l : texto.split(u'\n'))
        linhas.push_back(l);
    // the end of the last line is no line of its own
    if (!linhas.empty() && linhas.back().isEmpty())
        linhas.pop_back();
    return linhas;
}

// Reads the file by record type: 1 opens an entry with its date and branch, 2 adds a line to it, 5
// closes it. The last line is the trailer and is not read as a record. `lido` is filled field by
// field before the checks that may fail, so it describes the record that raised the error.
std::vector<TLancamentoDaImportacao> LerLancamentos(const QString &arquivo, const QByteArray &conteudo, TRegistroLido &lido)
{
    const std::vector<QString> linhas = LinhasDoArquivo(conteudo);
    // A header and a trailer are the least a file can have; this also keeps front and back below
    // from touching an empty vector.
    if (linhas.size() < 2)
        throw EErro(QStringLiteral("Arquivo %1 está com formato incorreto").arg(arquivo));
    lido = {};
    lido.Linha = 1;
    lido.Filial = Campo(linhas.front(), 10, 12).trimmed();
    // The first line is read as a header before the loop, whatever its type, so a wrong line count
    // is already reported with a date and branch.
    lido.Data = DataDoCabecalho(linhas.front(), 1);
    lido.Linha = int(linhas.size());
    // The trailer states how many lines the file has, itself included: a file of 10 lines must
    // have 10 in positions 62 to 67. A file cut short or joined to another is refused here, before
    // any entry is read.
    if (Numero(Campo(linhas.back(), 62, 67), lido.Linha) != qint64(linhas.size()))
        throw EErro(QStringLiteral("Arquivo %1 está com formato incorreto").arg(arquivo));

    std::vector<TLancamentoDaImportacao> lancamentos;
    bool aberto = false;   // the current entry has not met its record "5" yet
    for (size_t i = 0; i + 1 < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        lido.Linha = int(i + 1);
        // A digit other than 1, 2 or 5 is passed over; a blank line or a letter in the first
        // position stops the import.
        const qint64 tipo = Numero(Campo(linha, 1, 1), lido.Linha);
        if (tipo == 1) {
            // An entry that had no record 5 is checked when the next one opens; the last one is
            // checked after the loop.
            if (aberto)
                ConferirBalanco(arquivo, lancamentos.back());
            lido.Filial = Campo(linha, 10, 12).trimmed();
            lido.Data = DataDoCabecalho(linha, lido.Linha);
            lancamentos.push_back({lido.Data, lido.Filial, {}});
            aberto = true;
            // Cleared so that an error between this header and its first line does not show the
            // account or amount of the entry before.
            lido.Conta.clear();
            lido.Natureza.clear();
            lido.Historico.clear();
            lido.Documento.clear();
            lido.CentroDeCusto.clear();
            lido.Valor = 0;
            lido.Cadastro = 0;
        } else if (tipo == 2) {
            lido.Conta = Campo(linha, 2, 31).trimmed();
            lido.Natureza = Campo(linha, 32, 32);
            // whole and cents as two integers: the same amount on every workstation
            lido.Valor = double(Numero(Campo(linha, 33, 45), lido.Linha)) + double(Numero(Campo(linha, 46, 47), lido.Linha)) / 100.0;
            lido.Historico = Campo(linha, 48, 147).trimmed();
            lido.Documento = Campo(linha, 148, 167).trimmed();
            lido.CentroDeCusto = Campo(linha, 168, 187).trimmed();
            lido.Cadastro = int(Numero(Campo(linha, 188, 193), lido.Linha));
            // Tested before back() is used, which on an empty vector is undefined behaviour.
            if (lancamentos.empty())
                throw EErro(QStringLiteral("Arquivo %1 tem uma partida antes do primeiro lançamento (linha %2)").arg(arquivo).arg(lido.Linha));
            lancamentos.back().Linhas.push_back({lido.Conta, lido.Natureza, lido.Historico, lido.CentroDeCusto, lido.Documento,
                                                  Arredondar(lido.Valor), lido.Cadastro});
        } else if (tipo == 5) {
            if (!lancamentos.empty())
                ConferirBalanco(arquivo, lancamentos.back());
            aberto = false;
        }
    }
    if (aberto)
        ConferirBalanco(arquivo, lancamentos.back());
    return lancamentos;
}

// Returns how many entries were written. Reading and checking come before the transaction, so a
// bad file is refused without touching the database. An exception from any step leaves to the
// caller with `lido` at the record last worked on.
int ImportarLancamentos(const QString &arquivo, TRegistroLido &lido)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser lido: %2").arg(arquivo, f.errorString()));
    const QByteArray conteudo = f.readAll();
    // Taken from the raw bytes, so a renamed copy has the same digest while a single changed byte
    // gives another one.
    const QString digesto = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
    const std::vector<TLancamentoDaImportacao> lancamentos = LerLancamentos(arquivo, conteudo, lido);
    if (lancamentos.empty())
        throw EErro(QStringLiteral("Arquivo %1 não tem lançamentos").arg(arquivo));
    // Each line as the engine would take it: a side, and an active analytic account of the plan
    // in force at its date.
    QDate primeira = lancamentos.front().Data;
    for (const TLancamentoDaImportacao &l : lancamentos) {
        primeira = std::min(primeira, l.Data);
        // The plan is looked up for each entry's own date, since a file may span two plans.
        const int plano = ObterNumeroPlano(l.Data);
        if (plano <= 0)
            throw EErro(QStringLiteral("Não há plano de contas em vigor em ") + l.Data.toString(QStringLiteral("dd/MM/yyyy")));
        for (const TLinhaDaImportacao &x : l.Linhas) {
            // Reading left `lido` at the file's last record; it is filled again before the checks
            // so that the error list names the line that failed.
            lido.Data = l.Data;
            lido.Filial = l.Filial;
            lido.Conta = x.Conta;
            lido.Natureza = x.Lado;
            lido.Valor = x.Valor;
            lido.Historico = x.Historico;
            lido.Documento = x.Documento;
            lido.CentroDeCusto = x.CentroDeCusto;
            lido.Cadastro = x.Cadastro;
            // ConferirBalanco ignores other sides, so a line with a blank or unknown side has
            // passed the balance and has to be stopped here.
            if (x.Lado != u"D" && x.Lado != u"C")
                throw EErro(QStringLiteral("Lado '%1' da conta '%2' não é débito (D) nem crédito (C)").arg(x.Lado, x.Conta));
            if (!ContaNoPlano(x.Conta, plano))
                throw EErro(QStringLiteral("Conta '%1' não é uma conta analítica ativa do plano de contas em vigor em %2")
                                .arg(x.Conta, l.Data.toString(QStringLiteral("dd/MM/yyyy"))));
        }
    }
    // One check with the earliest date stands for the whole file: with entries on 10/03 and 05/03
    // it is made for 05/03. It comes before beginTransaction, so a refusal has nothing to undo.
    // The same string goes to RegistrarLancamentoEmPeriodoFechado further down.
    QString autorizador;
    VerificarFechamentoContabil(primeira.startOfDay(), autorizador);

    db::Connection &empresa = ModuloDados->Empresa;
    empresa.beginTransaction();
    try {
        db::Params chave;
        chave.add(db::Param(QStringLiteral("Digesto"))).setValue(digesto);
        db::Dataset anterior;
        anterior.setConnection(&empresa);
        anterior.setSql(QStringLiteral("select Arquivo from ImportacaoContabilArquivo where Digesto=:Digesto"));
        anterior.paramByName(QStringLiteral("Digesto")).setValue(digesto);
        anterior.open();
        // Found by content, not by name; the message gives the name under which the file was
        // stored the first time.
        if (!anterior.isEmpty())
            throw EErro(QStringLiteral("Arquivo %1 já foi importado (%2)").arg(arquivo, anterior.field(0).asString()));
        anterior.close();
        db::Dataset cabecalho;
        cabecalho.setConnection(&empresa);
        // The condition is false for every row: the dataset brings the columns for append without
        // loading the table.
        cabecalho.setSql(QStringLiteral("select * from LCBA2Hdr where 1=0"));
        cabecalho.open();
        // Read once, so the headers and the file's own row carry the same time.
        const QDateTime agora = ModuloDados->ObterDataHoraServidor();
        std::vector<std::pair<QDate, int>> escritos;
        for (const TLancamentoDaImportacao &l : lancamentos) {
            cabecalho.append();
            cabecalho.fieldByName(QStringLiteral("Data")).setValue(l.Data.startOfDay());
            // An entry without a branch is stored as null, not as an empty text; the cost centre
            // and a zero NUMCAD below are treated the same way.
            cabecalho.fieldByName(QStringLiteral("Filial")).setValue(l.Filial.isEmpty() ? QVariant() : QVariant(l.Filial));
            cabecalho.fieldByName(QStringLiteral("DataDeInclusao")).setValue(agora);
            cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Comum"));
            cabecalho.post();
            // The number comes from the header's post and links the lines to it, so each header
            // must be posted before its lines.
            const int numlct = cabecalho.lastIdentity().toInt();
            if (numlct < 1)
                throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
            const int plano = ObterNumeroPlano(l.Data);
            for (const TLinhaDaImportacao &x : l.Linhas) {
                db::Params p;
                p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
                p.add(db::Param(QStringLiteral("Conta"))).setValue(x.Conta);
                p.add(db::Param(QStringLiteral("NUMPLC"))).setValue(plano);
                p.add(db::Param(QStringLiteral("Lado"))).setValue(x.Lado);
                p.add(db::Param(QStringLiteral("Valor"))).setValue(x.Valor);
                p.add(db::Param(QStringLiteral("Historico"))).setValue(x.Historico);
                p.add(db::Param(QStringLiteral("CONTACC"))).setValue(x.CentroDeCusto.isEmpty() ? QVariant() : QVariant(x.CentroDeCusto));
                p.add(db::Param(QStringLiteral("NUMCAD"))).setValue(x.Cadastro == 0 ? QVariant() : QVariant(x.Cadastro));
                empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, NUMPLC, A02_D_C, A02_VALOR, A02_HISTOR, CONTACC, NUMCAD, Tipo) "
                                               "values (:NUMLCT, :Conta, :NUMPLC, :Lado, :Valor, :Historico, :CONTACC, :NUMCAD, 'Comum')"),
                                p);
            }
            escritos.push_back({l.Data, numlct});
        }
        db::Params p;
        p.add(db::Param(QStringLiteral("Digesto"))).setValue(digesto);
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(QFileInfo(arquivo).fileName());
        p.add(db::Param(QStringLiteral("Data"))).setValue(agora);
        p.add(db::Param(QStringLiteral("Operador"))).setValue(ModuloDados->ObterNomeOperador());
        // the key refuses a second workstation importing the same file meanwhile
        empresa.execute(QStringLiteral("insert into ImportacaoContabilArquivo (Digesto, Arquivo, Data, Operador) values (:Digesto, :Arquivo, :Data, :Operador)"), p);
        // Runs before the commit: an error while registering an entry still rolls back the whole
        // import.
        for (const auto &[data, numlct] : escritos)
            RegistrarLancamentoEmPeriodoFechado(data.startOfDay(), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), numlct);
        empresa.commit();
        return int(escritos.size());
    } catch (...) {
        // Catches every type, the EAbort of a cancelled step included, then passes the same
        // exception on for the window to sort out.
        empresa.rollback();
        throw;
    }
}

}

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"
#include "platform/settings/Storage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A caption as the label's one link.
QString Link(const QString &texto)
{
    // The label is rich text, so the caption is escaped; the link makes the label emit
    // linkActivated when clicked.
    return QStringLiteral("<a href=\"#\">") + texto.toHtmlEscaped() + QStringLiteral("</a>");
}

}

TImportacaoContabil::TImportacaoContabil(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ImportacaoContabil"));
    setWindowTitle(QStringLiteral("Lançamentos Contábeis - Importação"));
    // AbrirImportacaoContabil creates the window with new and keeps no pointer; closing it frees
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Nome do arquivo a ser importado"), this);
    auto *l = new QVBoxLayout(grupo);
    edtArquivo = new QLineEdit(grupo);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    l->addWidget(edtArquivo);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    layout->addStretch();
    connect(btnImportar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoContabil::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(480, 140);
    // the file's name is the operator's from one run to the next
    Memoria.addText(QStringLiteral("edtArquivo.Text"), [this] { return edtArquivo->text(); },
                    [this](const QString &t) { edtArquivo->setText(t); });
    MemoriaBeforeRestorePlacement();
    InicializarCustomizacao();
}

// The storage is set after the inherited method has run, so this one prevails over any the base
// may have set.
void TImportacaoContabil::MemoriaBeforeRestorePlacement()
{
    TJanela::MemoriaBeforeRestorePlacement();
    Memoria.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
}

// Leaves by exception for a missing name, before a progress window exists. Errors of the import
// itself are caught here and become a row in that window's list.
void TImportacaoContabil::btnImportarClick()
{
    const QString arquivo = edtArquivo->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QStringLiteral("Arquivo não foi informado"));
    auto *evolucao = new TImportacaoCBEvolucao(this);
    evolucao->Iniciar();
    evolucao->DefinirFase(QStringLiteral("Importando arquivo ") + arquivo);
    // Declared outside the try so that the handlers can still read the record at which the import
    // stopped.
    ctb::TRegistroLido lido;
    bool erro = false;
    try {
        TAmpulheta ampulheta;
        ctb::ImportarLancamentos(arquivo, lido);
    } catch (const EAbort &) {
        evolucao->Terminar(false);
        return;
    } catch (const EErro &e) {
        erro = true;
        evolucao->RegistrarErro(e.Mensagem(), arquivo, lido);
    } catch (const std::exception &e) {
        erro = true;
        evolucao->RegistrarErro(QString::fromUtf8(e.what()), arquivo, lido);
    }
    // After an error the bar stays where it was, so it does not look complete.
    if (!erro)
        evolucao->DefinirPasso(100);
    evolucao->DefinirFase(erro ? QStringLiteral("Importação cancelada") : QStringLiteral("Importação concluída"));
    evolucao->lblImprimirInfo->setText(Link(erro ? QStringLiteral("Imprimir (Importação não foi totalmente realizada, há erros)")
                                                 : QStringLiteral("Imprimir erros")));
    evolucao->lblImprimirInfo->show();
    evolucao->Terminar(true);
}

// Adds a list of errors and a link for printing it to the body of the progress window. The link
// starts hidden and is shown by btnImportarClick once the import has ended, with or without
// errors.
TImportacaoCBEvolucao::TImportacaoCBEvolucao(QWidget *dono)
    : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoCBEvolucao"));
    setWindowTitle(QStringLiteral("Lançamentos Contábeis"));
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);
    lstInfo = new QTreeWidget(corpo);
    lstInfo->setObjectName(QStringLiteral("lstInfo"));
    lstInfo->setRootIsDecorated(false);
    lstInfo->setHeaderLabels({QStringLiteral("Erro"), QStringLiteral("Arquivo"), QStringLiteral("Data"), QStringLiteral("FIlial"),
                              QStringLiteral("Documento"), QStringLiteral("Conta"), QStringLiteral("Natureza"), QStringLiteral("Valor"),
                              QStringLiteral("Historico"), QStringLiteral("Centro de Custo"), QStringLiteral("Cadastro")});
    l->addWidget(lstInfo);
    lblImprimirInfo = new QLabel(Link(QStringLiteral("Imprimir erros")), corpo);
    lblImprimirInfo->setObjectName(QStringLiteral("lblImprimirInfo"));
    lblImprimirInfo->setTextFormat(Qt::RichText);
    lblImprimirInfo->hide();
    connect(lblImprimirInfo, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TImportacaoCBEvolucao::lblImprimirInfoClick"), [this] { lblImprimirInfoClick(); }));
    l->addWidget(lblImprimirInfo);
    AdicionarAoCorpo(corpo);
}

void TImportacaoCBEvolucao::lblImprimirInfoClick()
{
    ImprimirListaDaEvolucao(QStringLiteral("Lançamentos Contábeis Importação: Listagem de erros"), *lstInfo);
}

// The values follow the order of the header labels set in the constructor; changing one means
// changing the other. The amount is written the Brazilian way, 1234.5 as "1.234,50", and an
// invalid date gives an empty cell. The list owns the new item.
void TImportacaoCBEvolucao::RegistrarErro(const QString &mensagem, const QString &arquivo, const ctb::TRegistroLido &lido)
{
    new QTreeWidgetItem(lstInfo, {mensagem, arquivo, lido.Data.toString(QStringLiteral("dd/MM/yyyy")), lido.Filial, lido.Documento,
                                  lido.Conta, lido.Natureza, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(lido.Valor, 'f', 2),
                                  lido.Historico, lido.CentroDeCusto, QString::number(lido.Cadastro)});
}

void AbrirImportacaoContabil(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImportacaoContabil(ui::mainWindow(), std::move(solicitante)));
}
