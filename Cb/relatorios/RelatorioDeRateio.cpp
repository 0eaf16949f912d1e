#include "Cb/relatorios/RelatorioDeRateio.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <cmath>

namespace relatorio_de_rateio {

// The operator's search text over one column, its typed values bound.
QString Condicao(const QString &filtro, const QString &nome, const QString &coluna, int tamanho, const QString &prefixo, QVariantMap &valores)
{
    if (filtro.trimmed().isEmpty())
        return {};
    TInfoCampoFiltro campo;
    campo.Nome = nome;
    campo.NomeCompleto = coluna;
    campo.TipoDado = db::FieldType::String;
    campo.Tamanho = tamanho;
    const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(filtro, std::vector<TInfoCampoFiltro>{campo}), prefixo);
    if (c.texto.trimmed().isEmpty())
        return {};
    for (const auto &v : c.valores)
        valores.insert(v.first, v.second);
    return QStringLiteral(" and ") + c.texto;
}

QString ValorDoMes(double v)
{
    // debits minus credits, signed as the movement runs
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace relatorio_de_rateio

QString TituloDoMes(const QDate &mes)
{
    QString nome = QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes.month(), QLocale::LongFormat);
    if (!nome.isEmpty())
        nome[0] = nome[0].toUpper();
    return nome + u'/' + QString::number(mes.year());
}

std::vector<TCentroDoRateio> CalcularRateio(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtroDeConta,
                                            const QString &filtroDeCentro)
{
    if (!inicio.isValid() || !fim.isValid() || inicio > fim)
        throw EErro(QStringLiteral("Período deve ser informado e data inicial deve ser menor ou igual a data final"));
    QVariantMap valores{{QStringLiteral("DataIni"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("DataFim"), QDateTime(fim, QTime(0, 0))}};
    const QString centro = relatorio_de_rateio::Condicao(filtroDeCentro, QStringLiteral("Centro de custo"), QStringLiteral("l.[CONTACC]"), 21,
                                                         QStringLiteral("FiltroDoCentro"), valores);
    // the account's text is a search text of its own ("Conta: 11%")
    const QString conta = filtroDeConta.trimmed().isEmpty()
                              ? QString()
                              : relatorio_de_rateio::Condicao(QStringLiteral("Conta: ") + filtroDeConta.trimmed(), QStringLiteral("Conta"),
                                                              QStringLiteral("l.[A02_CODCTA]"), 31, QStringLiteral("FiltroDaConta"), valores);
    const QString linhas = QStringLiteral(
        "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT left join LCBA9 c on c.CONTACC = l.CONTACC\n"
        "where l.CONTACC is not null and datediff(day, :DataIni, h.Data) >= 0 and datediff(day, h.Data, :DataFim) >= 0");
    const auto abrir = [&](db::Dataset &q, const QString &sql) {
        q.setConnection(&conexao);
        q.setLockType(db::LockType::ReadOnly);
        q.setCommandTimeout(0);
        q.setSql(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (db::Param *p = q.params().find(it.key()))
                p->setValue(it.value());
        q.open();
    };
    std::vector<TCentroDoRateio> r;
    std::map<QString, size_t> indice;
    db::Dataset centros(QStringLiteral("CentrosDeCusto"));
    abrir(centros, QStringLiteral("select distinct rtrim(l.CONTACC) as Contacc, c.A09_DESCST as a09_descst\n") + linhas + centro
                       + QStringLiteral("\norder by 1"));
    for (centros.first(); !centros.eof(); centros.next()) {
        TCentroDoRateio c;
        c.Centro = centros.fieldByName(QStringLiteral("Contacc")).asString().trimmed();
        c.Descricao = centros.fieldByName(QStringLiteral("a09_descst")).asString().trimmed();
        if (c.Descricao.isEmpty())
            c.Descricao = QStringLiteral("Sem centro de custo informado");
        indice[c.Centro] = r.size();
        r.push_back(c);
    }
    db::Dataset movimento(QStringLiteral("Movimento"));
    abrir(movimento, QStringLiteral("select rtrim(l.CONTACC) as Contacc, l.A02_CODCTA, a.A01_DESCTA, a.A01_NATCTA, h.Data, l.A02_D_C, l.A02_VALOR\n")
                         + linhas.section(u'\n', 0, 0)
                         + QStringLiteral(" inner join LCBA1 a on a.A01_CODCTA = l.A02_CODCTA and a.NUMPLC = l.NUMPLC\n")
                         + linhas.section(u'\n', 1) + centro + conta + QStringLiteral("\norder by 1, l.A02_CODCTA, h.Data"));
    for (movimento.first(); !movimento.eof(); movimento.next()) {
        const auto it = indice.find(movimento.fieldByName(QStringLiteral("Contacc")).asString().trimmed());
        if (it == indice.end())
            continue;
        TCentroDoRateio &c = r[it->second];
        const QString codigo = movimento.fieldByName(QStringLiteral("A02_CODCTA")).asString().trimmed();
        if (c.Contas.empty() || c.Contas.back().Conta != codigo) {
            TContaDoRateio a;
            a.Conta = codigo;
            a.Descricao = movimento.fieldByName(QStringLiteral("A01_DESCTA")).asString().trimmed();
            a.Natureza = movimento.fieldByName(QStringLiteral("A01_NATCTA")).asString().trimmed();
            c.Contas.push_back(a);
        }
        // the month is the date cut to its first day, whatever the server's language
        const QDate d = movimento.fieldByName(QStringLiteral("Data")).asDateTime().date();
        const QDate mes(d.year(), d.month(), 1);
        const QString lado = movimento.fieldByName(QStringLiteral("A02_D_C")).asString().trimmed().toUpper();
        const double valor = movimento.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
        c.Contas.back().Meses[mes] += lado == u"D" ? valor : lado == u"C" ? -valor : 0.0;
        if (std::find(c.Meses.begin(), c.Meses.end(), mes) == c.Meses.end())
            c.Meses.push_back(mes);
    }
    for (TCentroDoRateio &c : r)
        std::sort(c.Meses.begin(), c.Meses.end());
    return r;
}

// The data form: a group per centre (and per run of months beyond the page's columns), the months'
// titles in its header, an account a row.

TRelatorioDeRateioVisualizacao::TRelatorioDeRateioVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDeRateioPorCentroDeCustoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de rateio por centro de custo - Visualização"));
    Movimento.setLocal(true);
    QStringList campos{QStringLiteral("Grupo"), QStringLiteral("Centro"), QStringLiteral("Conta"), QStringLiteral("Descricao")};
    for (int i = 0; i < kColunas; ++i)
        campos << QStringLiteral("T%1").arg(i) << QStringLiteral("V%1").arg(i);
    for (const QString &c : campos)
        Movimento.addField(c, db::FieldType::String, 200);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("Movimento"), Movimento);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const auto campo = [](const QString &c) { return QStringLiteral("[Movimento.\"") + c + QStringLiteral("\"]"); };
    report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentro"), QRectF(0, 40, 1000, 28));
    grupo.setCondition(campo(QStringLiteral("Grupo")));
    grupo.setRepeatOnEveryPage(true);
    grupo.addMemo(QStringLiteral("ghdCentro"), QRectF(0, 0, 1000, 12), campo(QStringLiteral("Centro")));
    grupo.addMemo(QStringLiteral("ghdConta"), QRectF(0, 14, 60, 12), QStringLiteral("Conta"));
    grupo.addMemo(QStringLiteral("ghdDescricao"), QRectF(62, 14, 200, 12), QString::fromUtf8("Descrição"));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMovimento"), QRectF(0, 74, 1000, 13));
    det.setDataset(QStringLiteral("Movimento"));
    det.addMemo(QStringLiteral("mdtConta"), QRectF(0, 0, 60, 12), campo(QStringLiteral("Conta")));
    det.addMemo(QStringLiteral("mdtDescricao"), QRectF(62, 0, 200, 12), campo(QStringLiteral("Descricao")));
    for (int i = 0; i < kColunas; ++i) {
        const double x = 264 + i * 66;
        grupo.addMemo(QStringLiteral("ghdMes%1").arg(i), QRectF(x, 14, 64, 12), campo(QStringLiteral("T%1").arg(i)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        det.addMemo(QStringLiteral("mdtMes%1").arg(i), QRectF(x, 0, 64, 12), campo(QStringLiteral("V%1").arg(i)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void TRelatorioDeRateioVisualizacao::Preencher(const std::vector<TCentroDoRateio> &centros)
{
    db::Dataset &d = Movimento;
    d.close();
    d.open();
    int grupo = 0;
    for (const TCentroDoRateio &c : centros) {
        const QString titulo = c.Centro + QStringLiteral(" - ") + c.Descricao;
        // a centre without an account still prints its header
        const size_t blocos = std::max<size_t>(1, (c.Meses.size() + kColunas - 1) / kColunas);
        for (size_t b = 0; b < blocos; ++b) {
            ++grupo;
            const auto linha = [&](const TContaDoRateio *a) {
                d.append();
                d.fieldByName(QStringLiteral("Grupo")).setValue(QString::number(grupo));
                d.fieldByName(QStringLiteral("Centro")).setValue(titulo);
                d.fieldByName(QStringLiteral("Conta")).setValue(a ? CodigoImpresso(Mascara, a->Conta) : QString());
                d.fieldByName(QStringLiteral("Descricao")).setValue(a ? a->Descricao : QString());
                for (int i = 0; i < kColunas; ++i) {
                    const size_t k = b * kColunas + size_t(i);
                    if (k >= c.Meses.size())
                        break;
                    d.fieldByName(QStringLiteral("T%1").arg(i)).setValue(TituloDoMes(c.Meses[k]));
                    if (a)
                        if (const auto it = a->Meses.find(c.Meses[k]); it != a->Meses.end())
                            d.fieldByName(QStringLiteral("V%1").arg(i)).setValue(relatorio_de_rateio::ValorDoMes(it->second));
                }
                d.post();
            };
            if (c.Contas.empty())
                linha(nullptr);
            for (const TContaDoRateio &a : c.Contas)
                linha(&a);
        }
    }
    d.first();
}

TRelatorioDeRateioPorCentroDeCusto::TRelatorioDeRateioPorCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("RelatorioDeRateioPorCentroDeCusto"), QString::fromUtf8("Relatório de rateio por centro de custo"),
                         std::move(solicitante))
{
    // this window's period under captions of its own, in a group
    auto *periodo = new QGroupBox(QString::fromUtf8("Período dos lançamentos"), painel_);
    periodo->setObjectName(QStringLiteral("gbxPeriodo"));
    auto *linha = new QHBoxLayout(periodo);
    lblDataini->setText(QString::fromUtf8("Início"));
    lblDatafin->setText(QStringLiteral("Final"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblDataini, edtDataini, lblDatafin, edtDatafin}) {
        grade_->removeWidget(w);
        linha->addWidget(w);
    }
    linha->addStretch(1);
    grade_->addWidget(periodo, 0, 0, 1, 4);
    edtFiltroConta = new QLineEdit(painel_);
    edtFiltroConta->setObjectName(QStringLiteral("edtFiltroConta"));
    auto *rotulo = new QLabel(QString::fromUtf8("Filtro por conta contábil"), painel_);
    rotulo->setBuddy(edtFiltroConta);
    grade_->addWidget(rotulo, 5, 0);
    grade_->addWidget(edtFiltroConta, 5, 1, 1, 3);
    Memoria.addText(QStringLiteral("edtFiltroConta.Text"), [this] { return edtFiltroConta->text(); },
                    [this](const QString &v) { edtFiltroConta->setText(v); });
    lblEnviarEmail = new QLabel(QString::fromUtf8("Enviar e-mail para o responsável do centro de custo"), painel_);
    lblEnviarEmail->setObjectName(QStringLiteral("lblEnviarEmail"));
    lblEnviarEmail->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblEnviarEmail->setCursor(Qt::PointingHandCursor);
    lblEnviarEmail->installEventFilter(this);
    grade_->addWidget(lblEnviarEmail, 6, 0, 1, 4);
    Email = std::make_unique<TAbaDeEmail>(*this, QStringLiteral("Email"));
    Concluir();
    for (QWidget *w : std::initializer_list<QWidget *>{lblFilial, edtFilial, lblObra, edtObra, lblSCP, edtSCP, lblNumcad, edtNumcad,
                                                       edtPaginaInicial, cbxSoMovimento})
        w->hide();
    // the operator's filter names the cost centres
    TInfoCampoFiltro centro;
    centro.Nome = QStringLiteral("Centro de custo");
    centro.NomeCompleto = QStringLiteral("CONTACC");
    centro.TipoDado = db::FieldType::String;
    centro.Tamanho = 21;
    DefinirCamposDoFiltro({centro});
}

QString TRelatorioDeRateioPorCentroDeCusto::DescricaoDasOpcoes()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    return QString::fromUtf8("Período de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até: ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TVisualizacaoDeRelatorio *TRelatorioDeRateioPorCentroDeCusto::CriarTelaDeVisualizacao()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    if (!o.Inicio.isValid() || !o.Fim.isValid() || o.Inicio > o.Fim)
        throw EErro(QStringLiteral("Período deve ser informado e data inicial deve ser menor ou igual a data final"));
    auto *v = new TRelatorioDeRateioVisualizacao(ui::mainWindow());
    v->Mascara = ObterMascaraPlano(o.Fim);
    return v;
}

void TRelatorioDeRateioPorCentroDeCusto::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioDeRateioVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    const TOpcoesContabeis o = OpcoesContabeis();
    tela->Preencher(CalcularRateio(ModuloDados->Empresa, o.Inicio, o.Fim, edtFiltroConta->text(), o.Filtro));
}

void TRelatorioDeRateioPorCentroDeCusto::lblEnviarEmailClick()
{
    Email->Enviar(memFiltro->toPlainText().trimmed().startsWith(QString::fromUtf8("Não há nenhum filtro definido")) ? QString()
                                                                                                             : memFiltro->toPlainText(),
                  QString::fromUtf8("Relatório de rateio por centro de custo"), QStringLiteral("_Rateio"), QStringLiteral("Rateio.xlsx"));
}

bool TRelatorioDeRateioPorCentroDeCusto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblEnviarEmail && evento->type() == QEvent::MouseButtonRelease) {
        ExecutarProtegido(this, QStringLiteral("TRelatorioDeRateioPorCentroDeCusto::lblEnviarEmailClick"), [this] { lblEnviarEmailClick(); });
        return true;
    }
    return TRelatorioContabil::eventFilter(objeto, evento);
}

void AbrirRelatorioDeRateioPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeRateioPorCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}
