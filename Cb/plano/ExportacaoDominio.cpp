/*
 * Writes the service invoices of a period as a text file of bar-delimited records for the Domínio
 * system. AbrirExportacaoDominio runs the option dialog, then has all lines built in memory and
 * only at the end saves them, so a cancel or an error midway writes no file. The lines follow a
 * fixed nesting: a header for each branch, then for each invoice its 1000 record, its 1020 tax
 * records and three 1040 records. Progress and cancelling go through two callbacks, which keeps
 * the line builder free of any window.
 */
#include "Cb/plano/ExportacaoDominio.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QProgressBar>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kCidadeDoISSProprio = QStringLiteral("Revo Ruvizozav");

// A null or invalid date becomes an empty field, so its place in the record is kept.
QString DataDominio(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The order of the arguments is the order of preference. When all are null the result is a null
// value, which DataDominio turns into an empty field.
QVariant PrimeiraData(std::initializer_list<QVariant> datas)
{
    for (const QVariant &d : datas)
        if (!d.isNull())
            return d;
    return {};
}

// With semPBH only suppliers whose flag is 'N' or null remain; coalesce also keeps an invoice
// whose left join finds no supplier row. Without it the marker is simply removed.
QString ComCondicaoDaPBH(QString sql, bool semPBH)
{
    // the marked line takes the condition, so the statement keeps one form for both cases
    return sql.replace(QStringLiteral("/*PBH*/"),
                       semPBH ? QStringLiteral("and coalesce(fo.NotaEmitidaPelaPBH, 'N') = 'N'") : QString());
}

// Each name in parametros must occur in the statement as a parameter. The statement is set before
// the values because its parameters come from the text.
void Abrir(db::Dataset &d, const QString &sql, const QVariantMap &parametros)
{
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.open();
}

// Null and blank both come back as an empty string, so callers need only isEmpty to detect a
// missing value.
QString Texto(db::Dataset &d, const char *campo)
{
    const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

namespace ctb {

// tipo is matched with DOCPAG.TIPO, codigo goes to t[2] and receita to t[11] of the 1020 record;
// ISS leaves the latter empty. Every type admitted by the tax query needs an entry here, because
// the writer uses the entry it finds directly.
const std::vector<TImpostoDominio> &ImpostosDominio()
{
    static const std::vector<TImpostoDominio> impostos = {
        {"ISS", "18", ""},
        {"IRRF", "16", "170806"},
        {"RetençãoCSLL_COFINS_PIS", "25", "25595207"},
        {"INSS", "26", "2631"},
    };
    return impostos;
}

// A number that starts with its year of issue is widened to 15 characters by zeros placed after
// the year: "2024123" issued in 2024 has 7 characters, gets 8 zeros and becomes "202400000000123".
// Numbers of up to 4 characters, of 15 or more, or starting with another year are not padded, and
// neither is one without a valid issue date.
QString NumeroDoDocumentoDominio(const QVariant &numero, const QDate &emissao)
{
    if (numero.isNull())
        return {};
    QString n = numero.toString();
    // Leading blanks go before the test, since the year is expected in the first 4 characters.
    while (!n.isEmpty() && n.front().isSpace())
        n.remove(0, 1);
    if (n.size() > 4 && n.size() < 15 && emissao.isValid() && n.left(4) == QString::number(emissao.year()))
        n = n.left(4) + QString(15 - n.size(), u'0') + n.mid(4);
    while (!n.isEmpty() && n.back().isSpace())
        n.chop(1);
    return n;
}

// Two decimals with a comma and no thousands separator: 1234.5 gives "1234,50". QString::number
// ignores the system locale, so there is always a point to replace. Null gives an empty field,
// while zero gives "0,00".
QString ValorDominio(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    return QString::number(valor.toDouble(), 'f', 2).replace(u'.', u',');
}

// Returns the lines and writes nothing. Both callbacks may be empty: without fase the run cannot
// be cancelled, and without passos the counting query is skipped.
QStringList LinhasDaExportacaoDominio(const TOpcoesExportacaoDominio &opcoes, const std::function<bool(const QString &)> &fase,
                                      const std::function<void(int)> &passos)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Called at the start of each branch and each invoice. A false answer ends the whole export by
    // EAbort, which the caller reports as a cancellation and not as an error.
    const auto seguir = [&](const QString &texto) {
        if (fase && !fase(texto))
            throw EAbort();
    };
    // the whole last day, whatever time the invoice carries
    const QVariantMap periodo = {{QStringLiteral("DataIni"), QDateTime(opcoes.Inicio, QTime(0, 0))},
                                 {QStringLiteral("DataFim"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0))}};
    db::Dataset empresa;
    Abrir(empresa, QStringLiteral("select CGC from PEMPRESA"), {});
    const QString cgc = empresa.isEmpty() ? QString() : Texto(empresa, "CGC");

    db::Dataset filiais;
    // Only branches with service invoices in the period come back, once each, so no header is made
    // for a branch that had none.
    Abrir(filiais,
          ComCondicaoDaPBH(QString::fromUtf8("select distinct l.FILIAL, f.CodigoDominio, f.ESTAB\n"
                                             "from DOCPAG d\n"
                                             "inner join LOCAL l on l.LOCAL = d.LOCAL\n"
                                             "inner join FILIAL f on f.FILIAL = l.FILIAL\n"
                                             "inner join FORNEC fo on fo.FORNECEDOR = d.FORNECEDOR\n"
                                             "where d.Tipo = 'Nota de Serviço' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataFim\n"
                                             "/*PBH*/\n"
                                             "order by l.FILIAL"),
                           opcoes.SemNotasDaPBH),
          periodo);
    // An empty period is reported as an error, before any file is touched.
    if (filiais.isEmpty())
        throw EErro(QStringLiteral("Não há notas de contratação de serviço lançadas no período informado"));
    if (passos) {
        // the bar goes a step a branch and a step an invoice
        db::Dataset contagem;
        Abrir(contagem,
              ComCondicaoDaPBH(QString::fromUtf8("select count(*) as Notas\n"
                                                 "from DOCPAG d\n"
                                                 "inner join LOCAL l on l.LOCAL = d.LOCAL\n"
                                                 "inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
                                                 "left join FORNEC fo on fo.FORNECEDOR = d.FORNECEDOR\n"
                                                 "where d.Tipo = 'Nota de Serviço' and d.DATAEMI >= :DataIni and d.DATAEMI < :DataFim\n"
                                                 "/*PBH*/"),
                               opcoes.SemNotasDaPBH),
              periodo);
        // The total matches the calls to seguir: 2 branches with 30 invoices between them give 32
        // steps.
        passos(filiais.recordCount() + (contagem.isEmpty() ? 0 : contagem.field(0).asInteger()));
    }

    // The city and state of the ISS fall back to those of the supplier when the invoice has none.
    // The join to Municípios repeats the same fallback, so the IBGE code belongs to the city that
    // is compared below; keep both in step. That join and the one to DOCUMENT are left joins, so
    // an invoice without a match still comes out, with those fields empty.
    const QString notasSql = ComCondicaoDaPBH(
        QString::fromUtf8("select d.NUMINT, d.NUMDOC, d.DATAEMI, d.DATACOMP, d.DATENT, d.VALORLCTO, d.TOTITENS,\n"
                          "  d.[MotivoNãoRetenção] as Motivo, c.CGCCPF, c.ESTADO,\n"
                          "  coalesce(d.[CidadeIncidênciaISSQN], c.CIDADE) as CidadeISS, coalesce(d.[EstadoIncidênciaISSQN], c.ESTADO) as EstadoISS,\n"
                          "  t.ModeloDES30, m.[CódigoIBGE] as IBGE, dbo.ObterCodigoAcumuladorDominio(d.NUMINT) as Acumulador,\n"
                          "  (select count(*) from DOCPAG r where r.DespesaPag = d.NUMINT and upper(r.TIPO) = 'INSS') as ComINSS\n"
                          "from DOCPAG d\n"
                          "inner join LOCAL l on l.LOCAL = d.LOCAL\n"
                          "inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
                          "left join FORNEC fo on fo.FORNECEDOR = d.FORNECEDOR\n"
                          "left join DOCUMENT t on t.CODDOC = d.CODDOC\n"
                          "left join [Municípios] m on m.Cidade = coalesce(d.[CidadeIncidênciaISSQN], c.CIDADE)\n"
                          "  and m.UF = coalesce(d.[EstadoIncidênciaISSQN], c.ESTADO)\n"
                          "where d.Tipo = 'Nota de Serviço' and l.FILIAL = :FILIAL and d.DATAEMI >= :DataIni and d.DATAEMI < :DataFim\n"
                          "/*PBH*/\n"
                          "order by c.CGCCPF, d.NUMDOC, d.NUMINT"),
        opcoes.SemNotasDaPBH);
    // The withheld taxes are DOCPAG rows of their own that point to the invoice through
    // DespesaPag. The items belong to the invoice, so they are joined on that same column and not
    // on the tax row's own number. INSS adds up BaseSegSocial and the other types ValorBrutoSV,
    // with nulls counted as zero.
    const QString impostosSql = QString::fromUtf8(
        "select w.TIPO, w.VALORLCTO,\n"
        "  sum(case when w.TIPO = 'INSS' then coalesce(i.BaseSegSocial, 0) else coalesce(i.ValorBrutoSV, 0) end) as Base\n"
        "from DOCPAG w left join DOCPAGIT i on i.NUMINT = w.DespesaPag\n"
        "where w.DespesaPag = :NUMINT and w.TIPO in ('ISS', 'IRRF', 'RetençãoCSLL_COFINS_PIS', 'INSS')\n"
        "group by w.TIPO, w.VALORLCTO\n"
        "order by w.TIPO, w.VALORLCTO");

    QStringList linhas;
    for (filiais.first(); !filiais.eof(); filiais.next()) {
        const QString filial = Texto(filiais, "FILIAL");
        seguir(QStringLiteral("Filial %1").arg(filial));
        const QString dominio = Texto(filiais, "CodigoDominio");
        // Domínio places every record under its company code: a branch without one is refused
        // rather than written as an empty line.
        if (dominio.isEmpty())
            throw EErro(QString::fromUtf8("A filial %1 não tem o código da empresa no sistema Domínio").arg(filial));
        // The second field joins the first 8 characters of the company's CGC with the ESTAB of the
        // branch.
        linhas << u'|' + dominio + u'|' + cgc.left(8) + Texto(filiais, "ESTAB") + u'|';

        db::Dataset notas;
        // Starts from the same period as the branch list and adds the branch.
        QVariantMap parametros = periodo;
        parametros.insert(QStringLiteral("FILIAL"), filial);
        Abrir(notas, notasSql, parametros);
        for (notas.first(); !notas.eof(); notas.next()) {
            const QVariant numint = notas.fieldByName(QStringLiteral("NUMINT")).value();
            seguir(QStringLiteral("Nota número interno %1").arg(numint.toString()));
            const QVariant emissao = notas.fieldByName(QStringLiteral("DATAEMI")).value();
            const QVariant competencia = notas.fieldByName(QStringLiteral("DATACOMP")).value();
            const QVariant entrada = notas.fieldByName(QStringLiteral("DATENT")).value();
            // Decides two things for this invoice: the code in r[1] and the first 1040 record.
            // Capitals do not matter in the comparison, but accents do.
            const bool issProprio = Texto(notas, "CidadeISS").compare(kCidadeDoISSProprio, Qt::CaseInsensitive) == 0;

            // The list starts with 98 empty strings, so a field left unset still keeps its bars
            // and the later ones do not shift. Index and position differ by one: r[47] is the 48th
            // field.
            QStringList r(98);
            r[0] = QStringLiteral("1000");
            r[1] = issProprio ? QStringLiteral("39") : QStringLiteral("31");
            r[2] = Texto(notas, "CGCCPF");
            r[4] = Texto(notas, "Acumulador");
            // The state compared is the supplier's own, not the state where the ISS is due: MG
            // gives 1933, any other or an empty one gives 2933.
            r[5] = Texto(notas, "ESTADO").compare(QStringLiteral("MG"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1933")
                                                                                                 : QStringLiteral("2933");
            r[7] = NumeroDoDocumentoDominio(notas.fieldByName(QStringLiteral("NUMDOC")).value(), emissao.toDateTime().date());
            r[8] = Texto(notas, "ModeloDES30") == u"05" ? QStringLiteral("0") : QStringLiteral("2");
            // The two dates differ only in their fallback. With DATACOMP null, DATENT on the 5th
            // and DATAEMI on the 3rd, r[10] gets the 5th and r[11] the 3rd. When DATACOMP is
            // present both take it.
            r[10] = DataDominio(PrimeiraData({competencia, entrada, emissao}));
            r[11] = DataDominio(PrimeiraData({competencia, emissao}));
            r[12] = ValorDominio(notas.fieldByName(QStringLiteral("VALORLCTO")).value());
            r[16] = QStringLiteral("T");
            r[38] = ValorDominio(notas.fieldByName(QStringLiteral("TOTITENS")).value());
            r[39] = Texto(notas, "IBGE");
            r[47] = r[11];
            // Filled with 0 only when at least one INSS row is linked to the invoice; otherwise
            // the field stays empty.
            r[92] = notas.fieldByName(QStringLiteral("ComINSS")).asInteger() > 0 ? QStringLiteral("0") : QString();
            linhas << u'|' + r.join(u'|') + u'|';

            db::Dataset impostos;
            Abrir(impostos, impostosSql, {{QStringLiteral("NUMINT"), numint}});
            // An invoice without withheld taxes still gets one 1020 record, with fixed contents.
            // The loop below then has no rows to go through.
            if (impostos.isEmpty())
                linhas << QStringLiteral("|1020||3||0|0|0|||||||||||");
            for (impostos.first(); !impostos.eof(); impostos.next()) {
                const QString tipo = Texto(impostos, "TIPO");
                const auto imposto = std::find_if(ImpostosDominio().begin(), ImpostosDominio().end(), [&](const TImpostoDominio &i) {
                    return tipo.compare(QString::fromUtf8(i.tipo), Qt::CaseInsensitive) == 0;
                });
                const double retido = impostos.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
                const double base = impostos.fieldByName(QStringLiteral("Base")).asFloat();
                // the rate over the items' whole base; a base of none counts as 1
                const double aliquota = std::round(retido / (std::abs(base) < 0.0000004 ? 1.0 : base) * 100.0) / 100.0 * 100.0;
                // Sixteen fields, empty until set, with the positions kept as in the 1000 record.
                QStringList t(16);
                t[0] = QStringLiteral("1020");
                t[2] = QString::fromUtf8(imposto->codigo);
                t[3] = ValorDominio(base);
                t[4] = ValorDominio(aliquota);
                t[5] = ValorDominio(retido);
                t[11] = QString::fromUtf8(imposto->receita);
                linhas << u'|' + t.join(u'|') + u'|';
            }
            // Three 1040 records close each invoice, after its taxes: the first depends on the
            // city of the ISS, the second is fixed and the third carries the reason for not
            // withholding.
            linhas << (issProprio ? QStringLiteral("|1040|300|5||") : QStringLiteral("|1040|300|16||"));
            linhas << QStringLiteral("|1040|700|1||");
            // A missing reason is sent as 1. Otherwise the leading zeros are removed, so "03" goes
            // out as "3".
            QString motivo = Texto(notas, "Motivo");
            if (motivo.isEmpty())
                motivo = QStringLiteral("1");
            else
                while (motivo.startsWith(u'0'))
                    motivo.remove(0, 1);
            linhas << QStringLiteral("|1040|800|") + motivo + QStringLiteral("||");
        }
    }
    return linhas;
}

// Every line, the last included, ends in CR and LF and is encoded by TextoParaAnsi. The bytes are
// gathered first so that a single write can be checked against the full size.
void GravarArquivoDominio(const QString &arquivo, const QStringList &linhas)
{
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += TextoParaAnsi(l) + "\r\n";
    // QSaveFile writes beside the file under a temporary name and renames it at commit
    QSaveFile f(arquivo);
    // The tests run in this order and stop at the first failure, so a short write never reaches
    // commit. The temporary file is then discarded and a file already existing under that name
    // keeps its contents.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(arquivo)));
}

} // namespace ctb

// Only collects options: the buttons set the modal result and the export itself runs later, in
// AbrirExportacaoDominio. The controls are created with default values first, then the ones
// remembered from the last use are put over them.
TExportacaoDominio::TExportacaoDominio(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("ExportacaoDominio"));
    setWindowTitle(QString::fromUtf8("Exportação para o sistema domínio"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    const auto data = [this](const char *nome) {
        auto *e = new QDateEdit(QDate::currentDate(), this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    edtDataIni = data("edtDataIni");
    edtDataFim = data("edtDataFim");
    campos->addRow(QString::fromUtf8("Período"), static_cast<QWidget *>(nullptr));
    campos->addRow(QStringLiteral("De:"), edtDataIni);
    campos->addRow(QString::fromUtf8("Até:"), edtDataFim);
    edtNomedoArquivo = new QLineEdit(this);
    edtNomedoArquivo->setObjectName(QStringLiteral("edtNomedoArquivo"));
    campos->addRow(QStringLiteral("Arquivo a gerar"), edtNomedoArquivo);
    layout->addLayout(campos);
    cbxNotasEmitidasPelaBH = new QCheckBox(QString::fromUtf8("Não enviar notas geradas pela PBH"), this);
    cbxNotasEmitidasPelaBH->setObjectName(QStringLiteral("cbxNotasEmitidasPelaBH"));
    layout->addWidget(cbxNotasEmitidasPelaBH);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnExportar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
    InicializarCustomizacao();
    MemoriaBeforeRestorePlacement();
    const QDate ini = QDate::fromString(Memoria.readText(QStringLiteral("edtDataIni.Date")), Qt::ISODate);
    const QDate fim = QDate::fromString(Memoria.readText(QStringLiteral("edtDataFim.Date")), Qt::ISODate);
    // A date never stored, or stored in a form that cannot be read, comes back invalid; the
    // control then keeps today's date.
    if (ini.isValid())
        edtDataIni->setDate(ini);
    if (fim.isValid())
        edtDataFim->setDate(fim);
    edtNomedoArquivo->setText(Memoria.readText(QStringLiteral("edtNomedoArquivo.Text")));
    cbxNotasEmitidasPelaBH->setChecked(Memoria.readBoolean(QStringLiteral("cbxNotasEmitidasPelaBH.Checked")));
}

// Runs however the dialog was closed, so the choices are remembered after a cancel too. The
// controls can still be read here because QWidget deletes its children only after this body ends.
TExportacaoDominio::~TExportacaoDominio()
{
    Memoria.writeText(QStringLiteral("edtDataIni.Date"), edtDataIni->date().toString(Qt::ISODate));
    Memoria.writeText(QStringLiteral("edtDataFim.Date"), edtDataFim->date().toString(Qt::ISODate));
    Memoria.writeText(QStringLiteral("edtNomedoArquivo.Text"), edtNomedoArquivo->text());
    Memoria.writeBoolean(QStringLiteral("cbxNotasEmitidasPelaBH.Checked"), cbxNotasEmitidasPelaBH->isChecked());
}

ctb::TOpcoesExportacaoDominio TExportacaoDominio::Opcoes() const
{
    return {edtDataIni->date(), edtDataFim->date(), cbxNotasEmitidasPelaBH->isChecked()};
}

// The options are copied out and the dialog destroyed at the end of the inner block, before the
// export starts. Its choices are therefore already stored even if the export fails.
void AbrirExportacaoDominio()
{
    QString arquivo;
    ctb::TOpcoesExportacaoDominio opcoes;
    {
        TExportacaoDominio dialogo(ui::mainWindow());
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return;
        opcoes = dialogo.Opcoes();
        arquivo = dialogo.edtNomedoArquivo->text().trimmed();
    }
    auto *evolucao = new TEvolucao(ui::mainWindow());
    evolucao->setWindowTitle(QString::fromUtf8("Exportando notas de serviço..."));
    evolucao->Iniciar();
    // Each outcome ends as a phase text in the progress window, so Terminar is reached after
    // success, cancellation or a standard exception alike.
    try {
        TAmpulheta ampulheta;
        // Checked inside the try so that the message appears in the progress window, and before
        // the queries, which may take long.
        if (arquivo.isEmpty())
            throw EErro(QStringLiteral("Arquivo não foi informado"));
        const QStringList linhas = ctb::LinhasDaExportacaoDominio(
            opcoes,
            [evolucao](const QString &texto) {
                // The text and the step are shown before the answer is given, so a cancellation
                // takes effect at the next branch or invoice, not in the middle of one.
                evolucao->DefinirFase(texto);
                evolucao->AvancarItem();
                return !evolucao->Cancelado();
            },
            [evolucao](int passos) { evolucao->Preparar(100, passos, 1); });
        ctb::GravarArquivoDominio(arquivo, linhas);
        evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        evolucao->DefinirFase(QStringLiteral("Arquivo %1 exportado com sucesso!").arg(arquivo));
    } catch (const EAbort &) {
        evolucao->DefinirFase(QStringLiteral("Exportação cancelada"));
    } catch (const std::exception &e) {
        evolucao->DefinirFase(MensagemDaExcecao(e));
    }
    evolucao->Terminar(true);
}
