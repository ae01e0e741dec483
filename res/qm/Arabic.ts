<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>Browser</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>نسخ الرابط</translation>
    </message>
    <message>
        <source>No Browser.</source>
        <translation>لم يتمكن أي برنامج على هذا الحاسوب من فتح الرابط. انسخه إلى متصفحك:</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>DB %1 Error.</source>
        <translation>خطأ %1 في قاعدة البيانات.</translation>
    </message>
    <message>
        <source>Reset APP</source>
        <translation>إعادة تعيين البرنامج</translation>
    </message>
    <message>
        <source>Understand</source>
        <translation>فهمت</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>تؤدي زيادة سرعة التشغيل إلى زيادة عبء المعالجة بالنسبة نفسها، وقد تسبب انقطاعًا في التشغيل على الأجهزة ذات المعالج الضعيف.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>لم ينته الاختبار بعد.</translation>
    </message>
    <message>
        <source>Disk Full.</source>
        <translation>القرص ممتلئ. يُحتفظ بسجل المشاهدة وموضع التشغيل ما دام المشغّل مفتوحًا ويُحفظان فور توفّر مساحة: حرّر بعض المساحة على القرص.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Note Not Stored: %1</source>
        <translation>تعذّر حفظ الملاحظة: %1</translation>
    </message>
    <message>
        <source>Loop Too Short: its end must lie at least one frame after its start.</source>
        <translation>الحلقة قصيرة جدًا: يجب أن تقع نهايتها بعد بدايتها بإطار واحد على الأقل.</translation>
    </message>
    <message>
        <source>Link Item Missing.</source>
        <translation>لم تعد هذه الدورة تضم العنصر الذي يشير إليه الرابط. الدورة مفتوحة: اختر العنصر من قائمتها.</translation>
    </message>
</context>
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>دائمًا في المقدمة</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>الحجم العادي</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>إظهار/إخفاء الشريط الجانبي</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>المشغّل</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>تشغيل/إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>فتح الشريط الجانبي</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>موضع التشغيل</translation>
    </message>
    <message>
        <source>The parts already watched are marked under the bar.</source>
        <translation>تظهر الأجزاء التي شاهدتها تحت الشريط.</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>إضافة ملاحظة</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>تسريع الصمت</translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>تم توفير %1</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>التسميات التوضيحية</translation>
    </message>
    <message>
        <source>The menu key or a right click chooses the language and the size.</source>
        <translation>مفتاح القائمة أو النقر بالزر الأيمن يختار اللغة والحجم.</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>كتم/إلغاء الكتم</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>مستوى الصوت</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>مساعدة الشبكة</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>Fetcher</name>
    <message>
        <source>Error %1 while downloading from %2</source>
        <translation>خطأ %1 أثناء التنزيل من %2</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>إضافة إلى قائمة التنزيل</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>حذف الملف</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>هل أنت متأكد من أنك تريد حذف ملفات %1؟</translation>
    </message>
    <message>
        <source>Download Segment</source>
        <translation>تنزيل القسم</translation>
    </message>
    <message>
        <source>Download Course</source>
        <translation>تنزيل الدورة</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>العودة إلى الدورات</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>إغلاق البحث</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>قائمة الدورات</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>التنزيلات المجدولة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Add Course</source>
        <translation>إضافة دورة</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>صفحة دعم الحزمة</translation>
    </message>
    <message>
        <source>Download Page</source>
        <translation>صفحة التنزيل</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>عرض موقع التخزين</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>تغيير موقع التخزين</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف الملفات</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>حذف الدورة</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>اختر موقعًا جديدًا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>هل أنت متأكد من أنك تريد حذف ملفات %1؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>حذف الدورة لا يحذف ملفاتها. هل أنت متأكد من أنك تريد حذف %1؟</translation>
    </message>
    <message>
        <source>Export Notes</source>
        <translation>تصدير الملاحظات</translation>
    </message>
    <message>
        <source>Copy Notes</source>
        <translation>نسخ الملاحظات</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>ماركداون (*.md)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Notes Not Written: %1</source>
        <translation>تعذّرت كتابة الملاحظات: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today</source>
        <translation><numerusform>لا بطاقات مراجعة اليوم</numerusform><numerusform>بطاقة مراجعة واحدة اليوم</numerusform><numerusform>بطاقتا مراجعة اليوم</numerusform><numerusform>%n بطاقات مراجعة اليوم</numerusform><numerusform>%n بطاقة مراجعة اليوم</numerusform><numerusform>%n بطاقة مراجعة اليوم</numerusform></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>فتح المجلد</translation>
    </message>
    <message>
        <source>Notes Written: %1</source>
        <translation>حُفظت الملاحظات في %1</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>التخزين</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>قائمة التنزيل</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>إعادة تعيين الأخطاء</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>إيقاف مؤقت/تنزيل</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>مساعدة التنزيل</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;لم تتم إضافة أي ملف إلى قائمة التنزيل.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;لإضافة ملف إلى قائمة التنزيل، انقر عليه بزر الفأرة الأيمن واختر «إضافة إلى قائمة التنزيل».&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;التنزيل المجدول معطّل.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;لتفعيل التنزيل المجدول، حدّد وقت بدء التنزيل وانتهائه في إعدادات البرنامج.&lt;/div&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) downloaded.</source>
        <translation><numerusform>لم يُنزَّل أي ملف.</numerusform><numerusform>نُزِّل ملف واحد.</numerusform><numerusform>نُزِّل ملفان.</numerusform><numerusform>نُزِّلت %n ملفات.</numerusform><numerusform>نُزِّل %n ملفًا.</numerusform><numerusform>نُزِّل %n ملف.</numerusform></translation>
    </message>
    <message>
        <source>Night downloads finished</source>
        <translation>انتهت التنزيلات الليلية</translation>
    </message>
    <message>
        <source>Night downloads stopped on an error</source>
        <translation>توقفت التنزيلات الليلية بسبب خطأ</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) failed: see the download list.</source>
        <translation><numerusform>لم يتعذّر تنزيل أي ملف.</numerusform><numerusform>تعذّر تنزيل ملف واحد: راجع قائمة التنزيل.</numerusform><numerusform>تعذّر تنزيل ملفين: راجع قائمة التنزيل.</numerusform><numerusform>تعذّر تنزيل %n ملفات: راجع قائمة التنزيل.</numerusform><numerusform>تعذّر تنزيل %n ملفًا: راجع قائمة التنزيل.</numerusform><numerusform>تعذّر تنزيل %n ملف: راجع قائمة التنزيل.</numerusform></translation>
    </message>
    <message>
        <source>Downloading course files in the night window</source>
        <translation>تنزيل ملفات الدورة في الفترة الليلية</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Delete</source>
        <translation>حذف التنزيل</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>لم تكن هناك مساحة كافية على القرص لحفظ الملف.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>حدث الخطأ %1 أثناء فتح الملف.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>حدث الخطأ %1 أثناء كتابة الملف.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>التنزيلات محدودة لهذا الحساب. تواصل مع الدعم لمزيد من المعلومات.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>لا يمكن الوصول إلى هذا الجزء لأحد الأسباب التالية: عدم اجتياز الاختبار المطلوب مسبقًا، أو عدم دفع الأقساط، أو غير ذلك. تواصل مع الدعم لمزيد من المعلومات.</translation>
    </message>
    <message>
        <source>DL Host Not Found.</source>
        <translation>تعذّر العثور على خادم التنزيل. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>DL Connection Refused.</source>
        <translation>رفض خادم التنزيل الاتصال. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>DL TLS Refused.</source>
        <translation>رُفض الاتصال الآمن بخادم التنزيل. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>DL No Answer.</source>
        <translation>لم يستجب خادم التنزيل. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>DL Network %1.</source>
        <translation>حدث خطأ الشبكة %1 أثناء التنزيل. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>DL Wrong Answer.</source>
        <translation>أرسل خادم التنزيل ردًّا خاطئًا فتم تجاهله. ستُعاد المحاولة قريبًا.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 من %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/ثانية</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>متبقٍ %1</translation>
    </message>
</context>
<context>
    <name>MExam</name>
    <message>
        <source>Exam Passed</source>
        <translation>اجتيز</translation>
    </message>
    <message>
        <source>Exam Prerequisite</source>
        <translation>شرط مسبق للمواد التالية</translation>
    </message>
    <message>
        <source>Exam Mark %1</source>
        <translation>أدنى نسبة صحيحة: %1</translation>
    </message>
    <message>
        <source>Exam Retake %1</source>
        <translation>إعادة المحاولة بعد: %1</translation>
    </message>
    <message>
        <source>Exam Server Failed.</source>
        <translation>‹ تعذر الاتصال بالخادم.</translation>
    </message>
    <message>
        <source>Exam Time Up.</source>
        <translation>‹ انتهى وقت الاختبار.</translation>
    </message>
    <message>
        <source>Exam Mark Reached.</source>
        <translation>بلغت درجة النجاح.</translation>
    </message>
    <message>
        <source>Exam Mark Missed.</source>
        <translation>لم تبلغ درجة النجاح.</translation>
    </message>
    <message>
        <source>Exam Wait %1</source>
        <translation>‹ إعادة الاختبار بعد: %1</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>إنهاء الاختبار</translation>
    </message>
    <message>
        <source>Start Exam</source>
        <translation>بدء الاختبار</translation>
    </message>
    <message numerus="yes">
        <source>Exam Duration %n</source>
        <translation><numerusform>مدة الاختبار: %n دقيقة</numerusform><numerusform>مدة الاختبار: دقيقة واحدة</numerusform><numerusform>مدة الاختبار: دقيقتان</numerusform><numerusform>مدة الاختبار: %n دقائق</numerusform><numerusform>مدة الاختبار: %n دقيقة</numerusform><numerusform>مدة الاختبار: %n دقيقة</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Exam Result %1 of %n</source>
        <translation><numerusform>أجبت إجابة صحيحة عن %1 من %n سؤال. </numerusform><numerusform>أجبت إجابة صحيحة عن %1 من سؤال واحد. </numerusform><numerusform>أجبت إجابة صحيحة عن %1 من سؤالين. </numerusform><numerusform>أجبت إجابة صحيحة عن %1 من %n أسئلة. </numerusform><numerusform>أجبت إجابة صحيحة عن %1 من %n سؤالًا. </numerusform><numerusform>أجبت إجابة صحيحة عن %1 من %n سؤال. </numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n دقيقة</numerusform><numerusform>دقيقة واحدة</numerusform><numerusform>دقيقتين</numerusform><numerusform>%n دقائق</numerusform><numerusform>%n دقيقة</numerusform><numerusform>%n دقيقة</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n ساعة</numerusform><numerusform>ساعة واحدة</numerusform><numerusform>ساعتين</numerusform><numerusform>%n ساعات</numerusform><numerusform>%n ساعة</numerusform><numerusform>%n ساعة</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n يوم</numerusform><numerusform>يوم واحد</numerusform><numerusform>يومين</numerusform><numerusform>%n أيام</numerusform><numerusform>%n يومًا</numerusform><numerusform>%n يوم</numerusform></translation>
    </message>
</context>
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>إعادة التنزيل</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>الذهاب إلى الاختبار</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>دعم الحزمة</translation>
    </message>
    <message>
        <source>Err Help</source>
        <translation>مساعدة الخطأ</translation>
    </message>
    <message>
        <source>Net Help</source>
        <translation>مساعدة خطأ الشبكة</translation>
    </message>
    <message>
        <source>App DL</source>
        <translation>تنزيل الإصدار الجديد</translation>
    </message>
    <message>
        <source>App UpNew.</source>
        <translation>يتوفر إصدار جديد من التطبيق.</translation>
    </message>
    <message>
        <source>App UpReq.</source>
        <translation>لم يعد هذا الإصدار من التطبيق مدعومًا، يرجى تنزيل الإصدار الجديد وتثبيته.</translation>
    </message>
    <message>
        <source>App Net %1.</source>
        <translation>حدث خطأ الشبكة %1 أثناء الاتصال بالخادم.</translation>
    </message>
    <message>
        <source>App Aduio %1.</source>
        <translation>خطأ %1 في تشغيل الصوت.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>حدث الخطأ %1 أثناء فتح الملف.</translation>
    </message>
    <message>
        <source>File Read %1.</source>
        <translation>حدث الخطأ %1 أثناء قراءة الملف.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>حدث الخطأ %1 أثناء كتابة الملف.</translation>
    </message>
    <message>
        <source>File Space %1 &lt; %2.</source>
        <translation>حرّر ما لا يقل عن %2 ميغابايت من المساحة على القرص %1.</translation>
    </message>
    <message>
        <source>File Parse.</source>
        <translation>حدث خطأ أثناء معالجة الملف، وإذا تكرر فاحذف الملف ونزّله مرة أخرى.</translation>
    </message>
    <message>
        <source>Net Update %1.</source>
        <translation>خطأ الشبكة %1 أثناء التحديث. يمكنك استخدامه دون اتصال، لكن قد تكون البيانات قديمة.</translation>
    </message>
    <message>
        <source>DL Unknown.</source>
        <translation>لم يتم رفع هذا الملف أو أن الناشر حذفه من الخادم.</translation>
    </message>
    <message>
        <source>DL UpReq.</source>
        <translation>يتطلب تشغيل هذا الملف إصدارًا أحدث من التطبيق.</translation>
    </message>
    <message>
        <source>DL Incomplete.</source>
        <translation>لم يكتمل رفع هذا الملف بعد.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>التنزيلات محدودة لهذا الحساب. تواصل مع الدعم لمزيد من المعلومات.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>لا يمكن الوصول إلى هذا الجزء لأحد الأسباب التالية: عدم اجتياز الاختبار المطلوب مسبقًا، أو عدم دفع الأقساط، أو غير ذلك. تواصل مع الدعم لمزيد من المعلومات.</translation>
    </message>
    <message>
        <source>Unknown Error %1-%2.</source>
        <translation>حدث خطأ غير معروف %1-%2.</translation>
    </message>
    <message>
        <source>App Play %1.</source>
        <translation>حدث الخطأ %1 أثناء تشغيل الملف.</translation>
    </message>
    <message>
        <source>App Exam %1.</source>
        <translation>اجتز اختبار «%1» أولًا: فهو يفتح هذا الجزء من الدورة.</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Fetch Next Lessons Each Night</source>
        <translation>تنزيل الدروس التالية كل ليلة</translation>
    </message>
    <message>
        <source>Storage Budget</source>
        <translation>حد التخزين</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> غيغابايت</translation>
    </message>
    <message>
        <source>Lessons Ahead</source>
        <translation>الدروس القادمة</translation>
    </message>
    <message>
        <source>Free Room from Finished Lessons</source>
        <translation>إفراغ مساحة من الدروس المنتهية</translation>
    </message>
    <message>
        <source>Ahead Note.</source>
        <translation>عند بدء الفترة الليلية تُضاف الدروس التالية لكل دورة شغّلتها في الأسبوعين الماضيين إلى قائمة التنزيل، دون تجاوز اختبار لم تنجح فيه، على ألا تتجاوز ملفات الدورات كلها هذا الحد. إفراغ المساحة يحذف الدروس التي أنهيتها منذ أكثر من أسبوع، ولا يحذف أبدًا درسًا له ملاحظات.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>مساعدة الإعدادات</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>متابعة التشغيل عند بدء الفيديو</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>الإيقاف والاستئناف عند تغيّر تركيز النافذة</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>التنزيل الليلي</translation>
    </message>
    <message>
        <source>From</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>يجب أن يكون التطبيق مفتوحًا خلال هذه الفترة.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>إعدادات الشبكة</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>تنزيل الملف منخفض التعقيد</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>إعدادات الفيديو</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>عرض الفيديو باستخدام معالج الرسوميات</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>الجودة</translation>
    </message>
    <message>
        <source>High</source>
        <translation>عالية</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسطة</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>منخفضة</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>إعدادات الصوت</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>الإخراج</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>نوع العينة</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>معدل العينات</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>صوت أحادي</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>تضخيم الصوت</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>إعادة تعيين قاعدة بيانات التطبيق</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>تؤدي إعادة تعيين البرنامج إلى حذف جميع الدورات المسجلة، لكنها لا تحذف الملفات. هل أنت متأكد من إعادة تعيين البرنامج؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>ستتغير لغة البرنامج بعد إعادة التشغيل.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>إعادة التشغيل</translation>
    </message>
    <message>
        <source>Buffer %1MB</source>
        <translation>المخزن %1 م.ب</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Default Output Device</source>
        <translation>جهاز الإخراج الافتراضي</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>إعادة التعيين</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>تسريع الصمت</translation>
    </message>
    <message>
        <source>Daily Review Reminder</source>
        <translation>تذكير يومي بالمراجعة</translation>
    </message>
    <message>
        <source>Automatic (2 GB or 5 %)</source>
        <translation>تلقائي (2 غيغابايت أو 5 %)</translation>
    </message>
    <message>
        <source>Keep Free</source>
        <translation>إبقاء مساحة فارغة</translation>
    </message>
    <message>
        <source>Play the Next Item Automatically</source>
        <translation>تشغيل العنصر التالي تلقائيًا</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>DbErr.</source>
        <translation>تعذّر فتح قاعدة بيانات البرنامج.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Old DB Kept.</source>
        <translation>تعذّر نسخ دورات الإصدار السابق. ستُنسخ عند التشغيل القادم للبرنامج.</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>إغلاق البرنامج</translation>
    </message>
</context>
<context>
    <name>WAddCourse</name>
    <message>
        <source>Add Course</source>
        <translation>إضافة دورة</translation>
    </message>
    <message>
        <source>Course Key</source>
        <translation>مفتاح الدورة (أو الرابط الذي تلقيته)</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>موقع التخزين</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>اختيار مجلد</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>اختيار موقع جديد</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Open Course</source>
        <translation>فتح الدورة</translation>
    </message>
    <message>
        <source>Course Known.</source>
        <translation>هذه الدورة موجودة في مكتبتك من قبل.</translation>
    </message>
    <message>
        <source>Course Lookup.</source>
        <translation>جارٍ سؤال خدمة الدورات عن هذا المفتاح…</translation>
    </message>
    <message>
        <source>Course Unknown.</source>
        <translation>لا توجد دورة بهذا المفتاح. تحقّق من المفتاح وحاول مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>CourseKey</name>
    <message>
        <source>Course Key Invalid.</source>
        <translation>هذا ليس مفتاح دورة. مفتاح الدورة مجموعتان من 24 حرفًا ورقمًا يفصل بينهما شرطة.</translation>
    </message>
    <message>
        <source>Folder %1 Failed.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>خطأ في قاعدة البيانات %1.</translation>
    </message>
</context>
<context>
    <name>KeyTable</name>
    <message>
        <source>, </source>
        <comment>between the names of keys that do the same</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>تشغيل أو إيقاف مؤقت</translation>
    </message>
    <message>
        <source>10 seconds back</source>
        <translation>الرجوع 10 ثوانٍ</translation>
    </message>
    <message>
        <source>10 seconds forward</source>
        <translation>التقدم 10 ثوانٍ</translation>
    </message>
    <message>
        <source>Start of the item</source>
        <translation>بداية العنصر</translation>
    </message>
    <message>
        <source>End of the item</source>
        <translation>نهاية العنصر</translation>
    </message>
    <message>
        <source>Next item of the course</source>
        <translation>العنصر التالي من الدورة</translation>
    </message>
    <message>
        <source>Previous item of the course</source>
        <translation>العنصر السابق من الدورة</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>رفع الصوت</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>خفض الصوت</translation>
    </message>
    <message>
        <source>Mute or unmute</source>
        <translation>كتم الصوت أو إعادته</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>أبطأ</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>أسرع</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>ملء الشاشة أو الخروج منه</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>الخروج من ملء الشاشة</translation>
    </message>
    <message>
        <source>These keys</source>
        <translation>قائمة المفاتيح هذه</translation>
    </message>
    <message>
        <source>Note at this moment</source>
        <translation>ملاحظة عند هذه اللحظة</translation>
    </message>
    <message>
        <source>Loop: sets its start, then its end, then ends it</source>
        <translation>حلقة: تحديد بدايتها، ثم نهايتها، ثم إلغاؤها</translation>
    </message>
    <message>
        <source>Next frame (while paused)</source>
        <translation>الإطار التالي (أثناء الإيقاف المؤقت)</translation>
    </message>
    <message>
        <source>Previous frame (while paused)</source>
        <translation>الإطار السابق (أثناء الإيقاف المؤقت)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>مسافة</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>يسار</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>يمين</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>أعلى</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>أسفل</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>البداية (Home)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>النهاية (End)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>خروج (Esc)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>إدخال</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>إدخال لوحة الأرقام</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>مفتاح التشغيل</translation>
    </message>
    <message>
        <source>Media Play/Pause</source>
        <translation>مفتاح التشغيل/الإيقاف المؤقت</translation>
    </message>
    <message>
        <source>Captions on or off</source>
        <translation>تشغيل التسميات التوضيحية أو إيقافها</translation>
    </message>
    <message>
        <source>Previous caption</source>
        <translation>التسمية السابقة</translation>
    </message>
    <message>
        <source>Next caption</source>
        <translation>التسمية التالية</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+يسار</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+يمين</translation>
    </message>
</context>
<context>
    <name>MHelp</name>
    <message>
        <source>Keys</source>
        <translation>المفاتيح</translation>
    </message>
    <message>
        <source>On the player area, or where the focus takes no such key</source>
        <translation>على منطقة التشغيل، أو حيث لا يأخذ العنصر المحدد هذا المفتاح</translation>
    </message>
    <message>
        <source>Anywhere but in a text field</source>
        <translation>في أي مكان عدا حقول النص</translation>
    </message>
    <message>
        <source>On the focused control</source>
        <translation>على العنصر المحدد</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>العنصر التالي أو السابق</translation>
    </message>
    <message>
        <source>Move in a list or on a slider</source>
        <translation>التنقل في قائمة أو على شريط تمرير</translation>
    </message>
    <message>
        <source>Use it, as a click does</source>
        <translation>استخدامه كما تفعل النقرة</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>قائمة</translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation>Shift+F10</translation>
    </message>
    <message>
        <source>Its menu</source>
        <translation>قائمته</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam before it is passed</source>
        <translation>يُفتح بعد النجاح في الاختبار الذي قبله</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>مكتمل</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1% watched</source>
        <translation>شوهد %1%</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>النص المكتوب</translation>
    </message>
</context>
<context>
    <name>CourseProgress</name>
    <message>
        <source>%1% watched</source>
        <translation>شوهد %1%</translation>
    </message>
    <message>
        <source>exams passed: %1 of %2</source>
        <translation>الاختبارات المجتازة: %1 من %2</translation>
    </message>
</context>
<context>
    <name>WLogo</name>
    <message>
        <source>Version %1</source>
        <translation>الإصدار %1</translation>
    </message>
</context>
<context>
    <name>MNote</name>
    <message>
        <source>Note Text</source>
        <translation>نص الملاحظة</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>Review This Note as a Card</source>
        <translation>راجع هذه الملاحظة كبطاقة</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>Removed From Course.</source>
        <translation>أُزيل من الدورة</translation>
    </message>
    <message>
        <source>No Notes Yet.</source>
        <translation>لا توجد ملاحظات بعد. أثناء التشغيل يضيف المفتاح B ملاحظة.</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Edit Note</source>
        <translation>تعديل الملاحظة</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>حذف الملاحظة</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language Own Name</source>
        <translation>العربية</translation>
    </message>
</context>
<context>
    <name>CardPlace</name>
    <message>
        <source>The course no longer has this item.</source>
        <translation>لم تعد الدورة تحتوي على هذا العنصر.</translation>
    </message>
    <message>
        <source>This course is no longer in the library.</source>
        <translation>لم تعد هذه الدورة في المكتبة.</translation>
    </message>
    <message>
        <source>The file is not on disk and cannot be fetched.</source>
        <translation>الملف غير موجود على القرص ولا يمكن جلبه.</translation>
    </message>
</context>
<context>
    <name>ReviewSession</name>
    <message>
        <source>The course could not be opened.</source>
        <translation>تعذّر فتح الدورة.</translation>
    </message>
    <message>
        <source>The course no longer has this item.</source>
        <translation>لم تعد الدورة تحتوي على هذا العنصر.</translation>
    </message>
    <message>
        <source>This moment could not be played: the file is not on disk and could not be fetched.</source>
        <translation>تعذّر تشغيل هذه اللحظة: الملف غير موجود على القرص وتعذّر جلبه.</translation>
    </message>
    <message>
        <source>Cards to Review</source>
        <translation>بطاقات للمراجعة</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today.</source>
        <translation><numerusform>لا بطاقات للمراجعة اليوم.</numerusform><numerusform>بطاقة واحدة للمراجعة اليوم.</numerusform><numerusform>بطاقتان للمراجعة اليوم.</numerusform><numerusform>%n بطاقات للمراجعة اليوم.</numerusform><numerusform>%n بطاقة للمراجعة اليوم.</numerusform><numerusform>%n بطاقة للمراجعة اليوم.</numerusform></translation>
    </message>
</context>
<context>
    <name>SReview</name>
    <message>
        <source>Review</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>Export Cards</source>
        <translation>تصدير البطاقات</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged review row(s) skipped.</source>
        <translation><numerusform>لم يُتخطَّ أي صف مراجعة تالف.</numerusform><numerusform>تُخطّي صف مراجعة تالف واحد.</numerusform><numerusform>تُخطّي صفّا مراجعة تالفان.</numerusform><numerusform>تُخطّيت %n صفوف مراجعة تالفة.</numerusform><numerusform>تُخطّي %n صف مراجعة تالفًا.</numerusform><numerusform>تُخطّي %n صف مراجعة تالف.</numerusform></translation>
    </message>
    <message>
        <source>No cards are due today. A note with text becomes a card the day after it is written.</source>
        <translation>لا بطاقات للمراجعة اليوم. تصبح الملاحظة ذات النص بطاقةً في اليوم التالي لكتابتها.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) due today.</source>
        <translation><numerusform>لا بطاقات اليوم.</numerusform><numerusform>بطاقة واحدة اليوم.</numerusform><numerusform>بطاقتان اليوم.</numerusform><numerusform>%n بطاقات اليوم.</numerusform><numerusform>%n بطاقة اليوم.</numerusform><numerusform>%n بطاقة اليوم.</numerusform></translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>تعذّر حفظ الإجابة.</translation>
    </message>
    <message>
        <source>Next review: %1</source>
        <translation>المراجعة التالية: %1</translation>
    </message>
    <message>
        <source>Cards as CSV</source>
        <translation>البطاقات بصيغة CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>ملفات CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cards for Flash-Card Programs</source>
        <translation>البطاقات لبرامج البطاقات التعليمية</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>ملفات نصية (*.txt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>فشل التصدير: %1</translation>
    </message>
</context>
<context>
    <name>SStudy</name>
    <message>
        <source>Study</source>
        <translation>الدراسة</translation>
    </message>
    <message>
        <source>Export Study Log</source>
        <translation>تصدير سجل الدراسة</translation>
    </message>
    <message>
        <source>days studied in a row</source>
        <translation>أيام دراسة متتالية</translation>
    </message>
    <message>
        <source>minutes studied in all</source>
        <translation>دقائق دراسة إجمالًا</translation>
    </message>
    <message>
        <source>review answers</source>
        <translation>إجابات المراجعة</translation>
    </message>
    <message>
        <source>of the cards recalled</source>
        <translation>من البطاقات تُذكِّرت</translation>
    </message>
    <message>
        <source>Nothing studied yet: the plots fill as you watch and review.</source>
        <translation>لم تُدرس أي مادة بعد: تمتلئ المخططات كلما شاهدت وراجعت.</translation>
    </message>
    <message>
        <source>Minutes studied per day, %1 to %2</source>
        <translation>دقائق الدراسة في اليوم، من %1 إلى %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>دقائق</translation>
    </message>
    <message>
        <source>Your courses</source>
        <translation>دوراتك</translation>
    </message>
    <message>
        <source>% watched</source>
        <translation>% مُشاهَد</translation>
    </message>
    <message>
        <source>% of exams passed</source>
        <translation>% من الاختبارات المجتازة</translation>
    </message>
    <message>
        <source>Where the media time went</source>
        <translation>أين ذهب وقت الوسائط</translation>
    </message>
    <message>
        <source>your time: %1 min</source>
        <translation>وقتك: %1 دقيقة</translation>
    </message>
    <message>
        <source>saved by speed: %1 min</source>
        <translation>وُفِّر بالسرعة: %1 دقيقة</translation>
    </message>
    <message>
        <source>saved by skipping silence: %1 min</source>
        <translation>وُفِّر بتخطي الصمت: %1 دقيقة</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>ملفات CSV (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>فشل التصدير: %1</translation>
    </message>
</context>
<context>
    <name>WCard</name>
    <message>
        <source>Show</source>
        <translation>إظهار</translation>
    </message>
    <message>
        <source>Show the Note (Space)</source>
        <translation>إظهار الملاحظة (مسافة)</translation>
    </message>
    <message>
        <source>Review Card</source>
        <translation>بطاقة مراجعة</translation>
    </message>
    <message>
        <source>Note Text</source>
        <translation>نص الملاحظة</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>إعادة التشغيل</translation>
    </message>
    <message>
        <source>Replay the Moment (R)</source>
        <translation>إعادة تشغيل اللحظة (R)</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطٍّ</translation>
    </message>
    <message>
        <source>Skip the Card (S)</source>
        <translation>تخطي البطاقة (S)</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>مجددًا</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>صعب</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>جيد</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>سهل</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n يوم</numerusform><numerusform>يوم واحد</numerusform><numerusform>يومان</numerusform><numerusform>%n أيام</numerusform><numerusform>%n يومًا</numerusform><numerusform>%n يوم</numerusform></translation>
    </message>
    <message>
        <source>%1 (%2): next review in %3</source>
        <translation>%1 (%2): المراجعة التالية بعد %3</translation>
    </message>
</context>
<context>
    <name>WSide</name>
    <message>
        <source>Review</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>الدراسة</translation>
    </message>
    <message numerus="yes">
        <source>Review: %n card(s) due today</source>
        <translation><numerusform>مراجعة: لا بطاقات اليوم</numerusform><numerusform>مراجعة: بطاقة واحدة اليوم</numerusform><numerusform>مراجعة: بطاقتان اليوم</numerusform><numerusform>مراجعة: %n بطاقات اليوم</numerusform><numerusform>مراجعة: %n بطاقة اليوم</numerusform><numerusform>مراجعة: %n بطاقة اليوم</numerusform></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>التخزين</translation>
    </message>
</context>
<context>
    <name>FileSize</name>
    <message>
        <source>Size unknown</source>
        <translation>الحجم غير معروف</translation>
    </message>
    <message>
        <source>Size unknown, %1 on disk</source>
        <translation>الحجم غير معروف، %1 على القرص</translation>
    </message>
    <message>
        <source>%1, on disk</source>
        <translation>%1، على القرص</translation>
    </message>
    <message>
        <source>%1, %2 of it on disk</source>
        <translation>%1، منها %2 على القرص</translation>
    </message>
    <message>
        <source>%1, not on disk</source>
        <translation>%1، ليس على القرص</translation>
    </message>
</context>
<context>
    <name>WDoneList</name>
    <message>
        <source>Failed: %1</source>
        <translation>فشل: %1</translation>
    </message>
    <message>
        <source>not fetched</source>
        <translation>لم يُنزَّل</translation>
    </message>
    <message>
        <source>Clear Done</source>
        <translation>مسح المكتملة</translation>
    </message>
    <message>
        <source>Done (%1)</source>
        <translation>مكتملة (%1)</translation>
    </message>
</context>
<context>
    <name>DownloadBatch</name>
    <message>
        <source>Every media file here is on disk already.</source>
        <translation>كل ملفات الوسائط هنا موجودة على القرص بالفعل.</translation>
    </message>
    <message>
        <source>The storage folder cannot be written: %1</source>
        <translation>لا يمكن الكتابة في مجلد التخزين: %1</translation>
    </message>
    <message>
        <source>Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).</source>
        <translation>لا توجد مساحة كافية: تنزيل %1 سيترك أقل من %2 فارغة على هذا القرص (%3 فارغة الآن).</translation>
    </message>
    <message>
        <source>Files to download: %1, %2 in all.</source>
        <translation>الملفات المراد تنزيلها: %1، %2 إجمالًا.</translation>
    </message>
    <message>
        <source>Free on this disk: %1.</source>
        <translation>المساحة الفارغة على هذا القرص: %1.</translation>
    </message>
    <message>
        <source>Files of unknown size left out: %1.</source>
        <translation>ملفات بحجم غير معروف تم استبعادها: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>SStorage</name>
    <message>
        <source>Storage</source>
        <translation>التخزين</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>الدورة</translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation>على القرص</translation>
    </message>
    <message>
        <source>To Fetch</source>
        <translation>للتنزيل</translation>
    </message>
    <message>
        <source>Free on %1: %2</source>
        <translation>المساحة الفارغة على %1: %2</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>حذف الملفات</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete the files of %1 (%2)?</source>
        <translation>حذف ملفات %1 (%2)؟</translation>
    </message>
</context>
<context>
    <name>MNext</name>
    <message>
        <source>Up Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Play Now</source>
        <translation>تشغيل الآن</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>KeyFeedback</name>
    <message>
        <source>Muted</source>
        <translation>مكتوم</translation>
    </message>
</context>
<context>
    <name>RowAccessible</name>
    <message>
        <source>audio</source>
        <translation>صوت</translation>
    </message>
    <message>
        <source>video</source>
        <translation>فيديو</translation>
    </message>
    <message>
        <source>exam</source>
        <translation>اختبار</translation>
    </message>
    <message>
        <source>page</source>
        <translation>صفحة</translation>
    </message>
    <message>
        <source>locked until the exam %1 is passed</source>
        <translation>مقفل حتى اجتياز الاختبار %1</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>تم الاجتياز</translation>
    </message>
    <message>
        <source>done</source>
        <translation>مكتمل</translation>
    </message>
    <message>
        <source>watched %1</source>
        <translation>تمت مشاهدة %1</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a row read aloud</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>WQuestion</name>
    <message>
        <source>Question %1</source>
        <translation>السؤال %1</translation>
    </message>
</context>
<context>
    <name>MCaptions</name>
    <message>
        <source>Captions</source>
        <translation>التسميات التوضيحية</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>النص المكتوب</translation>
    </message>
    <message>
        <source>Previous Hit</source>
        <translation>النتيجة السابقة</translation>
    </message>
    <message>
        <source>Next Hit</source>
        <translation>النتيجة التالية</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Search the Transcript</source>
        <translation>البحث في النص المكتوب</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>لا نتائج</translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation><numerusform>لا نتائج</numerusform><numerusform>نتيجة واحدة</numerusform><numerusform>نتيجتان</numerusform><numerusform>%n نتائج</numerusform><numerusform>%n نتيجة</numerusform><numerusform>%n نتيجة</numerusform></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 من %2</translation>
    </message>
</context>
<context>
    <name>WSaid</name>
    <message>
        <source>Not said in the fetched transcripts</source>
        <translation>لم يُذكر في النصوص التي جُلبت</translation>
    </message>
    <message>
        <source>Said in the Lessons</source>
        <translation>قيل في الدروس</translation>
    </message>
    <message numerus="yes">
        <source>%n transcript(s) not searched: they are fetched when their lesson plays.</source>
        <translation><numerusform>لم يبقَ نص دون بحث.</numerusform><numerusform>نص واحد لم يُبحث فيه: يُجلب عند تشغيل درسه.</numerusform><numerusform>نصان لم يُبحث فيهما: يُجلبان عند تشغيل درسيهما.</numerusform><numerusform>%n نصوص لم يُبحث فيها: تُجلب عند تشغيل دروسها.</numerusform><numerusform>%n نصًا لم يُبحث فيه: تُجلب عند تشغيل دروسها.</numerusform><numerusform>%n نص لم يُبحث فيه: تُجلب عند تشغيل دروسها.</numerusform></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the item, the time and the line of a hit</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>Captioning</name>
    <message>
        <source>Captions On</source>
        <translation>التسميات التوضيحية مفعّلة</translation>
    </message>
    <message>
        <source>Captions Off</source>
        <translation>التسميات التوضيحية معطّلة</translation>
    </message>
    <message>
        <source>The transcript of the lesson that plays shows here.</source>
        <translation>يظهر هنا النص المكتوب للدرس الذي يُشغَّل.</translation>
    </message>
    <message>
        <source>This lesson has no transcript.</source>
        <translation>لا نص مكتوب لهذا الدرس.</translation>
    </message>
    <message>
        <source>Fetching the transcript…</source>
        <translation>جارٍ جلب النص المكتوب…</translation>
    </message>
    <message>
        <source>The captions in %1 could not be fetched: this lesson plays without them.</source>
        <translation>تعذّر جلب التسميات التوضيحية بلغة %1: يُشغَّل هذا الدرس دونها.</translation>
    </message>
    <message>
        <source>Show Captions</source>
        <translation>إظهار التسميات التوضيحية</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>صغير</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>كبير</translation>
    </message>
</context>
</TS>
