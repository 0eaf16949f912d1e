/*
 * Turns the gathered records into the text lines of the file by running them through a report
 * whose memos each hold a whole fixed-width record. The constructor declares the row dataset,
 * registers the aliases, the CENTAVOS function and the hooks, and builds the default layout from
 * the field tables. AbrirConjuntos then fills the data, CarregarModeloGravado may replace the
 * layout, and PrepararLinhas runs the report in that order. The printed pages are thrown away: the
 * hooks number the records and collect the expanded memo texts into Linhas, sharing the band's
 * start and its list of objects.
 */
#include "fiscal/dirf/DirfVisualizacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Error.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Run.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace fiscal::dirf {

namespace {

using C = TConteudo2010;
using E = TEnchimento2010;

// These names are part of the column names ("Valor Janeiro", "INSS Março"), so a kept layout
// depends on their spelling. Index 0 is January, as in the arrays of the records.
const char *const kMesesDoMovimento[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                              "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Gives the report's reference to a field, such as [frpEmpresa."CGC"]. The part after frp must
// match an alias registered in the constructor.
QString CampoDaDirf(const char *conjunto, const QString &campo)
{
    return QStringLiteral("[frp%1.\"%2\"]").arg(QString::fromUtf8(conjunto), campo);
}
QString CampoDaDirf(const char *conjunto, const char *campo)
{
    return CampoDaDirf(conjunto, QString::fromUtf8(campo));
}

// The constructor, PreencherMovimento and the layout all take their column names from here, so the
// three always agree. The month runs from 0 to 11 and is not checked.
QString ColunaDoMes(const char *coluna, int m)
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(coluna), QString::fromUtf8(kMesesDoMovimento[m]));
}

// A value at its width: a shorter one filled, a longer one cut to its first characters, so no
// field ever moves the ones after it. STR makes a null the empty text.
QString AjustadoNoModelo(const QString &valor, int tamanho, E enchimento)
{
    // The result is an expression the report evaluates for each record, not the value itself. For
    // the record number it is [COPY(PADLEFT(STR([Sequencial]), 8, '0'), 1, 8)], which prints 1 as
    // 00000001.
    const QString v = QStringLiteral("STR(%1)").arg(valor), n = QString::number(tamanho);
    switch (enchimento) {
    case E::EspacosADireita: return QStringLiteral("[COPY(PADRIGHT(%1, %2), 1, %2)]").arg(v, n);
    case E::EspacosAEsquerda: return QStringLiteral("[COPY(PADLEFT(%1, %2), 1, %2)]").arg(v, n);
    case E::ZerosAEsquerda: return QStringLiteral("[COPY(PADLEFT(%1, %2, '0'), 1, %2)]").arg(v, n);
    case E::ZerosADireita: return QStringLiteral("[COPY(PADRIGHT(%1, %2, '0'), 1, %2)]").arg(v, n);
    }
    return v;
}

// The counterpart of AjustadoNoModelo for texts known while the layout is built: same widths and
// fillings, but worked out at once and left in the memo as plain characters. The cut comes first
// because leftJustified and rightJustified do not shorten a longer text by default.
QString LiteralDoModelo(const QString &texto, int tamanho, E enchimento)
{
    const QString v = texto.left(tamanho);
    switch (enchimento) {
    case E::EspacosADireita: return v.leftJustified(tamanho, u' ');
    case E::EspacosAEsquerda: return v.rightJustified(tamanho, u' ');
    case E::ZerosAEsquerda: return v.rightJustified(tamanho, u'0');
    case E::ZerosADireita: return v.leftJustified(tamanho, u'0');
    }
    return v;
}

// The months of a beneficiary (each row's cents) or of a code's totals (the sums of the rows'
// cents): income, INSS (only a CPF of 11 characters carries it) and tax, 15 digits each.
QString MesesDoModelo(bool totais)
{
    // The length is that of the CGCCPF as stored, so the test counts on bare digits. For anyone
    // else the INSS prints as fifteen zeros rather than being left out, which keeps the later
    // months in place.
    const QString cpf = QStringLiteral("LENGTH(STR(%1)) = 11").arg(CampoDaDirf("Campos", "CGCCPF"));
    QString r;
    for (int m = 0; m < 12; ++m) {
        // The order inside each month is part of the record's format. An income of 1234.56 becomes
        // 123456 cents and prints as 000000000123456.
        const QString valores[] = {
            QStringLiteral("CENTAVOS(%1)").arg(CampoDaDirf("Campos", ColunaDoMes("Valor", m))),
            QStringLiteral("IF(%1, CENTAVOS(%2), 0)").arg(cpf, CampoDaDirf("Campos", ColunaDoMes("INSS", m))),
            QStringLiteral("CENTAVOS(%1)").arg(CampoDaDirf("Campos", ColunaDoMes("IMPOSTO", m))),
        };
        // SUM goes around CENTAVOS and not the other way, so each row is brought to whole cents
        // before adding and the total equals the sum of the printed rows. It names the band
        // bndDados, which MontarModeloPadrao must go on creating under that name.
        for (const QString &v : valores)
            r += AjustadoNoModelo(totais ? QStringLiteral("SUM(%1, bndDados)").arg(v) : v, 15, E::ZerosAEsquerda);
    }
    return r;
}

// Gives the unadjusted expression of a field, except for the months, which come back already at
// their widths. The record type matters only to them: type 3 asks for sums instead of the row's
// own values. Fixed texts give nothing because TextoDoRegistro2010 writes them itself.
QString ExpressaoDoCampo(C conteudo, int tipo)
{
    switch (conteudo) {
    case C::Fixo: return {};
    case C::Sequencia: return QStringLiteral("[Sequencial]");
    case C::CGC: return CampoDaDirf("Empresa", "CGC");
    case C::AnoReferencia: return CampoDaDirf("Empresa", "Ano Referencia");
    case C::AnoBase: return CampoDaDirf("Empresa", "Ano Base");
    case C::RazaoSocial: return CampoDaDirf("Empresa", "RAZAO_SOC");
    case C::CgcCpfDoResponsavel: return CampoDaDirf("Responsavel", "CGCCPF");
    case C::NomeDoResponsavel: return CampoDaDirf("Responsavel", "NOMECAD");
    // A telephone kept as 1112345678 gives 11 here, printed as 0011 in its four positions, and
    // 12345678 for the next field.
    case C::DDDDoResponsavel: return QStringLiteral("COPY(STR(%1), 1, 2)").arg(CampoDaDirf("Responsavel", "TELEFONE"));
    case C::TelefoneDoResponsavel: return QStringLiteral("COPY(STR(%1), 3, 11)").arg(CampoDaDirf("Responsavel", "TELEFONE"));
    case C::EmailDoResponsavel: return CampoDaDirf("Responsavel", "EMAIL");
    case C::Codigo: return CampoDaDirf("Campos", "Código da Retenção");
    // Like the INSS test, this counts the stored characters: 11 digits give '1' and 14 give '2'.
    case C::TipoDePessoa: return QStringLiteral("IF(LENGTH(STR(%1)) < 14, '1', '2')").arg(CampoDaDirf("Campos", "CGCCPF"));
    case C::CgcCpf: return CampoDaDirf("Campos", "CGCCPF");
    case C::Nome: return CampoDaDirf("Campos", "NOMECAD");
    case C::Quantidade: return QStringLiteral("COUNT(bndDados)");
    case C::Meses: return MesesDoModelo(tipo == 3);
    }
    return {};
}

// A record's text from its table of fields.
QString TextoDoRegistro2010(int tipo)
{
    QString r;
    // The fields are simply appended, so a field's place in the record comes from the widths
    // before it. The months skip AjustadoNoModelo because each of their 36 values is already
    // adjusted; wrapping them again would put finished expressions inside another one.
    for (const TCampo2010 &c : CamposDaDirf2010(tipo)) {
        if (c.Conteudo == C::Fixo)
            r += LiteralDoModelo(QString::fromUtf8(c.Fixo), c.Tamanho, c.Enchimento);
        else if (c.Conteudo == C::Meses)
            r += ExpressaoDoCampo(c.Conteudo, tipo);
        else
            r += AjustadoNoModelo(ExpressaoDoCampo(c.Conteudo, tipo), c.Tamanho, c.Enchimento);
    }
    return r;
}

// Drops what is laid out: the lines come from the printed texts.
class TSemPaginas : public report::PageSink {
public:
    bool page(const report::PreparedPage &) override { return true; }
    bool textOnly() const override { return true; }
};

db::Field &DeclararCampo(db::Dataset &d, const QString &nome, db::FieldType tipo, int tamanho = 0)
{
    return d.addField(nome, tipo, tamanho);
}

}

// The connection given wins, then the company's from ModuloDados, and with neither the form is
// still built: its layout can be made without data, and AbrirConjuntos is what refuses to go on.
TDirfVisualizacao::TDirfVisualizacao(QWidget *dono, db::Connection *conexao)
    : TVisualizacaoDeRelatorio(dono), Movimento(Campos),
      Cadastro(CriarDataSetFilho(&Campos, QStringLiteral("Cadastro"), QStringLiteral("SELECT * from Cadastro where Numcad = :NUMCAD"))),
      conexao_(conexao ? conexao : ModuloDados ? &ModuloDados->Empresa : nullptr)
{
    setObjectName(QStringLiteral("DirfVisualizacao"));
    setWindowTitle(QStringLiteral("Emissão de DIRF -  Visualização"));
    // the rows are the gathering's, summed exactly to the cent
    Movimento.setLocal(true);
    DeclararCampo(Movimento, QStringLiteral("TipoRegistro2"), db::FieldType::String, 1);
    DeclararCampo(Movimento, QStringLiteral("NUMCAD"), db::FieldType::Integer);
    DeclararCampo(Movimento, QStringLiteral("NOMECAD"), db::FieldType::String, 100);
    DeclararCampo(Movimento, QStringLiteral("CGCCPF"), db::FieldType::String, 20);
    DeclararCampo(Movimento, QString::fromUtf8("Código da Retenção"), db::FieldType::String, 10);
    for (const char *coluna : {"Valor", "IMPOSTO", "INSS"})
        for (int m = 0; m < 12; ++m)
            DeclararCampo(Movimento, ColunaDoMes(coluna, m), db::FieldType::Float);
    // The layout knows the rows as frpCampos; both the expressions and the data band look them up
    // by this alias.
    Relatorio.setDatasetAlias(QStringLiteral("Movimento"), QStringLiteral("frpCampos"));

    // The two years are returned as columns of the company so the layout can print them like any
    // other field. The base year is the one typed, the reference year is taken from the start of
    // the period.
    Empresa.setSql(QStringLiteral("SELECT pempresa .* , cast(:AnoBase as int) as [Ano Base] , datepart(year, :DataInicial) as [Ano Referencia]"
                                  "  from pempresa"));
    Filial.setSql(QStringLiteral("SELECT * from Filial  where Filial = :FILIAL"));
    Responsavel.setSql(QStringLiteral("SELECT * from Cadastro where Numcad = :NUMCAD"));
    Parfn.setSql(QStringLiteral("select ModeloDirf from PARFN"));
    for (db::Dataset *d : {&Empresa, &Filial, &Cadastro, &Responsavel, &Parfn}) {
        d->setConnection(conexao_);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    Empresa.paramByName(QStringLiteral("AnoBase")).setType(db::FieldType::Integer);
    Empresa.paramByName(QStringLiteral("DataInicial")).setType(db::FieldType::DateTime);
    Filial.paramByName(QStringLiteral("FILIAL")).setType(db::FieldType::String);
    Responsavel.paramByName(QStringLiteral("NUMCAD")).setType(db::FieldType::Integer);
    // only the gathering drives bands; Parfn holds the layout
    Parfn.setTag(-1);
    Consultas << &Empresa << &Filial << &Responsavel << &Parfn;
    Relatorio.addDataset(QStringLiteral("frpEmpresa"), Empresa);
    Relatorio.addDataset(QStringLiteral("frpFilial"), Filial);
    Relatorio.addDataset(QStringLiteral("frpResponsavel"), Responsavel);

    Relatorio.functions().add({QStringLiteral("CENTAVOS"), 1, 1,
                               [](const QVariantList &a) -> QVariant {
                                   // The cut to two decimals comes first, so 1.239 gives 123;
                                   // llround then only absorbs the binary error, as 0.29 * 100
                                   // falls just short of 29. A value that is not finite counts as
                                   // 0, since llround has no defined result for it.
                                   const double v = a.value(0).toDouble();
                                   return qlonglong(std::llround(TruncarCasas(std::isfinite(v) ? v : 0, 2) * 100));
                               },
                               QStringLiteral("Números"), QStringLiteral("Os centavos inteiros do valor, a fração de centavo descartada."),
                               {}});
    // Registered up front so the name exists before the first band sets it.
    Relatorio.variables().setValue(QStringLiteral("Sequencial"), 0, QStringLiteral("DIRF"));
    // Starting over here lets the same form prepare its report more than once without keeping the
    // lines or the numbering of the previous run.
    Relatorio.hooks().beginReport = [this](report::Run &) {
        Linhas.clear();
        sequencial_ = 0;
    };
    // the record's number: 1 at the title, one more at every record of a beneficiary or a code
    Relatorio.hooks().beforeBand = [this](report::Run &r, report::Band &banda, bool &imprimir) {
        // Marks where this band's lines will begin. It is done before the test on imprimir, so
        // that objects of an earlier band are never taken for this one's.
        inicioDaBanda_ = int(Linhas.size());
        objetosDaBanda_.clear();
        if (!imprimir)
            return;
        // Only the bands that print a record advance the number; the group header does not. A
        // header, two beneficiaries and their totals get 1, 2, 3 and 4, and the next code's first
        // beneficiary gets 5. The band's type decides, not its name, so a kept layout may rename
        // its bands.
        const report::BandType t = banda.type();
        if (t == report::BandType::ReportTitle)
            sequencial_ = 1;
        else if (t == report::BandType::MasterData || t == report::BandType::GroupFooter)
            ++sequencial_;
        else
            return;
        // Set before the band's memos are expanded, since their text reads [Sequencial].
        r.report().variables().setValue(QStringLiteral("Sequencial"), sequencial_, QStringLiteral("DIRF"));
    };
    // every visible text printed is a line; a band laid out again on a new page replaces its own
    Relatorio.hooks().beforeObject = [this](report::Run &r, report::ReportObject &objeto) {
        if (objeto.kind() != report::ObjectKind::Memo || !objeto.isVisible())
            return;
        // The whole memo becomes one entry of Linhas, so a layout that splits a record between two
        // memos would give two lines.
        const QString linha = TCompilador::SubstituirVariaveis(r, static_cast<report::Memo &>(objeto).text().split(u'\n'));
        // The object at place k of the list owns the line inicioDaBanda_ + k: with a band starting
        // at 5, its second memo is Linhas[6]. This holds because the list and Linhas grow
        // together, one entry each, for every new object.
        const auto ja = std::find(objetosDaBanda_.begin(), objetosDaBanda_.end(), &objeto);
        if (ja != objetosDaBanda_.end()) {
            Linhas[inicioDaBanda_ + int(ja - objetosDaBanda_.begin())] = linha;
            return;
        }
        objetosDaBanda_.push_back(&objeto);
        Linhas << linha;
    };
    MontarModeloPadrao();
}

// Each printing band holds a single memo with a complete record, which is what makes one band one
// line. Pages are cleared first, so the method can also run over an existing layout.
void TDirfVisualizacao::MontarModeloPadrao()
{
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::A4, 0, 0, report::Orientation::Landscape);
    // a roll: no band is ever laid out twice
    pagina.setEndlessHeight(true);
    const double largura = 1080;
    report::Band &titulo = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 10, largura, 12));
    titulo.addMemo(QStringLiteral("memCabecalho"), QRectF(0, 0, largura, 12), TextoDoRegistro2010(1));
    // The group header has no height and no memo: it is there only to break on the code. It
    // compares neighbouring rows, so it relies on ColetarDirf2010 giving them ordered by code;
    // otherwise one code would get several totals.
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 30, largura, 0));
    grupo.setCondition(CampoDaDirf("Campos", "Código da Retenção"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, 12));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("memBeneficiario"), QRectF(0, 0, largura, 12), TextoDoRegistro2010(2));
    report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotais"), QRectF(0, 60, largura, 12));
    rodape.addMemo(QStringLiteral("memTotais"), QRectF(0, 0, largura, 12), TextoDoRegistro2010(3));
}

void TDirfVisualizacao::PreencherMovimento(const std::vector<TLinhaDaDirf2010> &linhas)
{
    Movimento.close();
    Movimento.open();
    for (const TLinhaDaDirf2010 &l : linhas) {
        Movimento.append();
        Movimento.fieldByName(QStringLiteral("TipoRegistro2")).setValue(l.TipoRegistro2);
        Movimento.fieldByName(QStringLiteral("NUMCAD")).setValue(l.Numcad);
        Movimento.fieldByName(QStringLiteral("NOMECAD")).setValue(l.Nome);
        Movimento.fieldByName(QStringLiteral("CGCCPF")).setValue(l.CgcCpf);
        Movimento.fieldByName(QString::fromUtf8("Código da Retenção")).setValue(l.Codigo);
        for (int m = 0; m < 12; ++m) {
            // cents over 100: the double nearest the decimal, which CENTAVOS reads back whole
            Movimento.fieldByName(ColunaDoMes("Valor", m)).setValue(double(l.Renda[m]) / 100);
            Movimento.fieldByName(ColunaDoMes("IMPOSTO", m)).setValue(double(l.Imposto[m]) / 100);
            Movimento.fieldByName(ColunaDoMes("INSS", m)).setValue(double(l.INSS[m]) / 100);
        }
        Movimento.post();
    }
    // Leaves the cursor on the first beneficiary, the row that Cadastro follows when
    // AbrirConjuntos opens it next.
    Movimento.first();
}

// The rows come first because Cadastro takes its NUMCAD from the current one. The other datasets
// are closed before their parameters change, so each opening reads with the new values.
void TDirfVisualizacao::AbrirConjuntos(const TOpcoesDaDirf2010 &o)
{
    if (!conexao_)
        throw EErro(QStringLiteral("Não há conexão com a empresa"));
    PreencherMovimento(ColetarDirf2010(*conexao_, o));
    // the current row's registration, read again as the row moves
    Cadastro.close();
    Cadastro.open();
    Empresa.close();
    Empresa.paramByName(QStringLiteral("AnoBase")).setValue(o.AnoBase);
    Empresa.paramByName(QStringLiteral("DataInicial")).setValue(QDateTime(o.DataInicial, QTime(0, 0)));
    Empresa.open();
    Filial.close();
    Filial.paramByName(QStringLiteral("FILIAL")).setValue(o.Filial);
    Filial.open();
    Responsavel.close();
    Responsavel.paramByName(QStringLiteral("NUMCAD")).setValue(o.Responsavel);
    Responsavel.open();
}

// With no PARFN row, or a layout holding nothing but white space, the report keeps the layout it
// already has, which is the default one in a new form. The bytes are taken before Parfn closes.
void TDirfVisualizacao::CarregarModeloGravado()
{
    Parfn.close();
    Parfn.open();
    const QByteArray modelo = Parfn.isEmpty() ? QByteArray() : Parfn.fieldByName(QStringLiteral("ModeloDirf")).asBytes();
    Parfn.close();
    if (!modelo.trimmed().isEmpty())
        CarregarModeloNoRelatorio(modelo, Relatorio);
}

// Needs the data opened beforehand. Linhas is emptied here as well as in the hook, so a failure
// before the report begins leaves no lines of an earlier run. Report errors are rethrown as EErro,
// with their message, so callers deal with a single kind of error.
bool TDirfVisualizacao::PrepararLinhas()
{
    Linhas.clear();
    TSemPaginas semPaginas;
    try {
        return Relatorio.prepare(semPaginas);
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

// Takes the layout straight from a new form, whose constructor has just built it. No dataset is
// opened and the one kept in PARFN is not read.
QByteArray ModeloPadraoDaDirf2010()
{
    TDirfVisualizacao tela(nullptr, nullptr);
    return ModeloDoRelatorio(tela.Relatorio);
}

// Lets the form be created by its name. The creator only builds it, without opening data, and an
// owner that is not a widget becomes null, which makes the form a window of its own.
void RegistrarDirfVisualizacao()
{
    RegistrarCriadorDeForm(QStringLiteral("DirfVisualizacao"), [](QObject *dono, QStringList &, const QVariantList &, int) -> QWidget * {
        return new TDirfVisualizacao(qobject_cast<QWidget *>(dono));
    });
}

}
